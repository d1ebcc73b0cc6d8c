#pragma once
// A headless OpenGL context with nothing in it, for the sections that time loads and uploads
// without the demo's scene: the capabilities are probed when it opens.

#include <string>

#include "gl/gl_caps.h"
#include "platform/headless_platform.h"

class BareContext {
  public:
    BareContext() = default;
    ~BareContext();
    BareContext(const BareContext&) = delete;
    BareContext& operator=(const BareContext&) = delete;

    // False with the reason when no context of that size can be made current.
    bool open(int width, int height, std::string& error);

    HeadlessPlatform& platform() { return headless; }
    const GlCaps& caps() const { return probed; }

  private:
    HeadlessPlatform headless;
    GlCaps probed;
    bool opened = false;
};
