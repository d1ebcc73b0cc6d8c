#pragma once
// A headless OpenGL context with nothing in it, for the sections that time loads and uploads
// without the demo's scene: the platform is in use and the capabilities are probed while it
// lives, and both are given back when it goes.

#include <string>

#include "platform/headless_platform.h"

class BareContext {
  public:
    BareContext() = default;
    ~BareContext();
    BareContext(const BareContext&) = delete;
    BareContext& operator=(const BareContext&) = delete;

    // False with the reason when no context of that size can be made current.
    bool open(int width, int height, std::string& error);

  private:
    HeadlessPlatform headless;
    bool opened = false;
};
