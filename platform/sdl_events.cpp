/*
 * Turns one SDL event into at most one WindowMessage. translateSdlEvent resets the message,
 * chooses by event type and leaves window and button events to the two helpers, while key codes
 * and wheel movement come from key_map. The result says whether the message may be used: on false
 * it can be half filled, and SdlPlatform::peekMessage goes on to the next event.
 */
#include "platform/sdl_events.h"

#include "platform/key_map.h"

namespace {
bool translateWindowEvent(const SDL_WindowEvent& window, WindowMessage& message) {
    switch (window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            message.type = WindowMessageType::Close;
            return true;
        // SDL sends this for resizes made by the user and by the program alike, with the new width
        // in data1 and the height in data2.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            message.type = WindowMessageType::Size;
            message.width = window.data1;
            message.height = window.data2;
            return true;
        case SDL_WINDOWEVENT_MINIMIZED:
            message.type = WindowMessageType::Activate;
            message.minimized = true;
            return true;
        // Each of these means the window is no longer minimised, so they share one message.
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            message.type = WindowMessageType::Activate;
            message.minimized = false;
            return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            message.type = WindowMessageType::FocusLost;
            return true;
        default:
            return false;
    }
}

bool translateButton(const SDL_MouseButtonEvent& button, bool down, WindowMessage& message) {
    if (button.button == SDL_BUTTON_LEFT) {
        message.type = down ? WindowMessageType::LeftButtonDown : WindowMessageType::LeftButtonUp;
        return true;
    }
    if (button.button == SDL_BUTTON_RIGHT) {
        message.type = down ? WindowMessageType::RightButtonDown : WindowMessageType::RightButtonUp;
        return true;
    }
    return false;
}
}  // namespace

bool translateSdlEvent(const SDL_Event& event, WindowMessage& message) {
    // Callers may pass the same message again while polling, so values left by an earlier event
    // are cleared first. The cleared type is Quit, one more reason not to act on a message after
    // false.
    message = WindowMessage{};
    switch (event.type) {
        case SDL_QUIT:
            message.type = WindowMessageType::Quit;
            return true;
        case SDL_WINDOWEVENT:
            return translateWindowEvent(event.window, message);
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = event.type == SDL_KEYDOWN;
            // Alt combinations are the window system's own; a release is always recorded so
            // that no key stays held when Alt was pressed in between.
            if (down && (event.key.keysym.mod & KMOD_ALT)) {
                return false;
            }
            message.virtualKey = virtualKeyFor(event.key.keysym.sym);
            if (message.virtualKey == 0) {
                return false;
            }
            // A held key's repeats arrive as further SDL_KEYDOWN events and become KeyDown again;
            // they are not filtered here.
            message.type = down ? WindowMessageType::KeyDown : WindowMessageType::KeyUp;
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return translateButton(event.button, event.type == SDL_MOUSEBUTTONDOWN, message);
        case SDL_MOUSEWHEEL:
            message.type = WindowMessageType::MouseWheel;
            message.wheelDelta = wheelDeltaFor(event.wheel);
            // Movement too small to round to one unit is reported as no message.
            return message.wheelDelta != 0;
        default:
            return false;
    }
}
