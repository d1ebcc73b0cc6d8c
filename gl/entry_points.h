#pragma once
// Every GL entry point beyond OpenGL 1.1 is reached through a pointer the platform resolves on
// the current context (GlCaps for multitexture, GlslEntryPoints for the GLSL programs), never
// by linking against the name: the demo runs on 1.x contexts that lack the newer ones.

#include "platform/platform.h"

// Resolves one entry point into a typed pointer; false when the platform has none by the name.
template <typename Function>
bool resolveEntryPoint(Platform& platform, Function& target, const char* name) {
    target = reinterpret_cast<Function>(platform.getProcAddress(name));
    return target != nullptr;
}
