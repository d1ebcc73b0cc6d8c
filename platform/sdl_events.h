#pragma once
// SDL's events as the window procedure's messages.

#include <SDL2/SDL_events.h>

#include "platform/platform.h"

// Fills message from one event; false for an event the program does not look at (unmapped
// keys, the middle button, key presses with Alt held, window events without a message).
bool translateSdlEvent(const SDL_Event& event, WindowMessage& message);
