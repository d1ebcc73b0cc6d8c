#pragma once
// From SDL's keys, buttons and wheel to the virtual-key numbering of the input table.

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_keycode.h>

// The virtual-key code of a key (layout-aware, as virtual keys are); 0 for a key the program
// never reads, which is then ignored.
int virtualKeyFor(SDL_Keycode key);

// The wheel movement of one event in 1/120 notches, positive away from the user. Fractions of
// a notch from precise devices are kept, so that they later count as no notch at all.
int wheelDeltaFor(const SDL_MouseWheelEvent& wheel);
