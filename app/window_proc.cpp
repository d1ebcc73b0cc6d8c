#include "app/window_proc.h"

#include "platform/virtual_keys.h"

namespace {
void setKey(InputState& input, int virtualKey, uint8_t state) {
    if (virtualKey > 0 && virtualKey < 256) {
        input.keys[virtualKey] = state;
    }
}

// Only a movement of exactly one notch (120 to 239 in either direction) counts; two notches at
// once and a fraction of one change nothing.
void recordWheel(InputState& input, int delta) {
    const int notches = delta / 120;
    if (notches == 1) {
        input.keys[VK_WHEEL_FORWARD] = 1;
    } else if (notches == -1) {
        input.keys[VK_WHEEL_BACKWARD] = 1;
    }
}
}  // namespace

void windowProc(Shell& shell, const WindowMessage& message) {
    InputState& input = shell.input;
    switch (message.type) {
        case WindowMessageType::Size:
            if (shell.scene) {
                shell.scene->resize(message.width, message.height);
            }
            break;
        case WindowMessageType::Activate:
            shell.windowActive = !message.minimized;
            break;
        case WindowMessageType::Close:
            postQuitMessage(shell, 0);
            break;
        case WindowMessageType::KeyDown:
            setKey(input, message.virtualKey, 1);
            break;
        case WindowMessageType::KeyUp:
            setKey(input, message.virtualKey, 0);
            break;
        case WindowMessageType::LeftButtonDown:
            input.keys[VK_LBUTTON] = 1;
            break;
        case WindowMessageType::LeftButtonUp:
            input.keys[VK_LBUTTON] = 0;
            break;
        case WindowMessageType::RightButtonDown:
            input.keys[VK_RBUTTON] = 1;
            break;
        case WindowMessageType::RightButtonUp:
            input.keys[VK_RBUTTON] = 0;
            break;
        case WindowMessageType::MouseWheel:
            recordWheel(input, message.wheelDelta);
            break;
        case WindowMessageType::FocusLost:
            // A key released while another window has the focus never reports its release
            // here; left recorded, it would drive the camera on its own.
            input = InputState{};
            break;
        case WindowMessageType::Quit:
            break;
    }
}

void postQuitMessage(Shell& shell, int exitCode) {
    shell.quit = PostedQuit{true, exitCode};
}

bool takePostedQuit(Shell& shell, WindowMessage& message) {
    if (!shell.quit.posted) {
        return false;
    }
    message = WindowMessage{};
    message.type = WindowMessageType::Quit;
    message.quitCode = shell.quit.exitCode;
    shell.quit = PostedQuit{};
    return true;
}
