/*
 * Translates SDL key codes and wheel events into the numbers that translateSdlEvent puts into a
 * WindowMessage. Keys whose codes run in sequence on both sides are mapped by their offset, the
 * others one by one in a switch. Neither function keeps state between calls.
 */
#include "platform/key_map.h"

#include <cmath>

#include "platform/virtual_keys.h"

int virtualKeyFor(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) {
        // Letter keycodes are lowercase ASCII while virtual keys use the capitals: SDLK_c is 99,
        // so 'A' + (99 - 97) gives 67, which is 'C'.
        return 'A' + (key - SDLK_a);
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return '0' + (key - SDLK_0);
    }
    // The run stops at F12 because SDL's codes for F13 onwards do not follow on from it; F13 and
    // F14 are therefore cases of the switch.
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return VK_F1 + (key - SDLK_F1);
    }
    switch (key) {
        case SDLK_SPACE:
            return VK_SPACE;
        case SDLK_ESCAPE:
            return VK_ESCAPE;
        // Left and right share one code, so readers of the input table cannot tell the two sides
        // apart.
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return VK_SHIFT;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return VK_CONTROL;
        case SDLK_PAGEUP:
            return VK_PRIOR;
        case SDLK_PAGEDOWN:
            return VK_NEXT;
        case SDLK_END:
            return VK_END;
        case SDLK_HOME:
            return VK_HOME;
        case SDLK_LEFT:
            return VK_LEFT;
        case SDLK_UP:
            return VK_UP;
        case SDLK_RIGHT:
            return VK_RIGHT;
        case SDLK_DOWN:
            return VK_DOWN;
        case SDLK_INSERT:
            return VK_INSERT;
        case SDLK_DELETE:
            return VK_DELETE;
        // SDL numbers the keypad 1..9 then 0, so each digit is listed on its own.
        case SDLK_KP_0:
            return VK_NUMPAD0;
        case SDLK_KP_1:
            return VK_NUMPAD0 + 1;
        case SDLK_KP_2:
            return VK_NUMPAD0 + 2;
        case SDLK_KP_3:
            return VK_NUMPAD0 + 3;
        case SDLK_KP_4:
            return VK_NUMPAD0 + 4;
        case SDLK_KP_5:
            return VK_NUMPAD0 + 5;
        case SDLK_KP_6:
            return VK_NUMPAD0 + 6;
        case SDLK_KP_7:
            return VK_NUMPAD0 + 7;
        case SDLK_KP_8:
            return VK_NUMPAD0 + 8;
        case SDLK_KP_9:
            return VK_NUMPAD0 + 9;
        case SDLK_KP_MULTIPLY:
            return VK_MULTIPLY;
        case SDLK_KP_PLUS:
            return VK_ADD;
        case SDLK_KP_MINUS:
            return VK_SUBTRACT;
        case SDLK_KP_PERIOD:
            return VK_DECIMAL;
        case SDLK_KP_DIVIDE:
            return VK_DIVIDE;
        case SDLK_F13:
            return VK_F13;
        case SDLK_F14:
            return VK_F14;
        default:
            return 0;
    }
}

// A flipped event carries the opposite sign, so negating it gives the same direction for both
// settings.
int wheelDeltaFor(const SDL_MouseWheelEvent& wheel) {
    const float notches =
        wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.preciseY : wheel.preciseY;
    // Rounds to the nearest unit: half a notch gives 60, while 0.004 of a notch gives 0.48 and so
    // 0, which translateSdlEvent drops.
    return static_cast<int>(std::lround(notches * 120.0f));
}
