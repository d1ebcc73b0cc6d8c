/*
 * Steps through the renderer choices and turns them into names and back, with the parser comparing
 * against the naming function so that the two directions cannot drift apart.
 */
#include "scene/twin/renderer_choice.h"

namespace {
// The parser tries only what is listed here: a choice left out would have a name that is not
// recognised.
const RendererChoice everyChoice[] = {RendererChoice::Fixed, RendererChoice::Twin,
                                      RendererChoice::Difference};
}

RendererChoice nextRenderer(RendererChoice choice) {
    switch (choice) {
        case RendererChoice::Fixed:
            return RendererChoice::Twin;
        case RendererChoice::Twin:
            return RendererChoice::Difference;
        case RendererChoice::Difference:
        default:
            return RendererChoice::Fixed;
    }
}

const char* rendererName(RendererChoice choice) {
    switch (choice) {
        case RendererChoice::Twin:
            return "twin";
        case RendererChoice::Difference:
            return "difference";
        case RendererChoice::Fixed:
        default:
            return "fixed";
    }
}

// An unknown name leaves choice as it was.
bool rendererFromName(const std::string& name, RendererChoice& choice) {
    for (RendererChoice candidate : everyChoice) {
        if (name == rendererName(candidate)) {
            choice = candidate;
            return true;
        }
    }
    return false;
}
