#include "tools/lumivale-bench/bare_context.h"

#include "app/gl_caps.h"

BareContext::~BareContext() {
    if (opened) {
        headless.closeContext();
    }
    setPlatform(nullptr);
}

bool BareContext::open(int width, int height, std::string& error) {
    setPlatform(&headless);
    opened = headless.openContext(width, height);
    if (!opened || !queryGlCaps()) {
        error = "no headless OpenGL context: " + headless.lastError;
        return false;
    }
    return true;
}
