/*
 * Opens a headless GL context and probes its capabilities; a context whose probe fails is still
 * closed by the destructor.
 */
#include "tools/lumivale-bench/bare_context.h"

#include "gl/gl_caps.h"

BareContext::~BareContext() {
    if (opened) {
        headless.closeContext();
    }
}

bool BareContext::open(int width, int height, std::string& error) {
    opened = headless.openContext(width, height);
    if (!opened || !queryGlCaps(headless, probed)) {
        error = "no headless OpenGL context: " + headless.lastError;
        return false;
    }
    return true;
}
