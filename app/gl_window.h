#pragma once
// The window, its rendering context and the scene in it, built and released step by step with a
// message for each step that fails.

#include "app/shell.h"

// Builds the window system's class, the display mode (full-screen), the window, the context and
// the scene; true on success. On failure everything built so far is released again and the
// reason has been shown.
bool createGlWindow(Shell& shell, const char* title, int width, int height, int bits,
                    bool fullscreen);

// Releases what createGlWindow built, in reverse order; safe when only part of it exists.
// Each release that fails is reported.
void killGlWindow(Shell& shell);
