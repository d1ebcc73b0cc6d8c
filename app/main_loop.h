#pragma once
// Start-up and the main loop of the demo, on the shell's platform.

#include "app/shell.h"

// Reads the shell's settings file with its start-up overrides on top, asks about full-screen
// when they say so, builds the window and runs the main loop. Returns the exit status: 0 after
// Escape or a closed window, 1 when the window or the scene could not be built, at start-up or at
// an F1 rebuild.
int runDemo(Shell& shell);

// The main loop alone, on a window that createGlWindow has built; releases it at the end.
int runMainLoop(Shell& shell);
