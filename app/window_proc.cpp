#include "app/window_proc.h"

#include <cstring>

#include "app/input_state.h"
#include "app/shell_state.h"
#include "platform/virtual_keys.h"
#include "scene/scene.h"

namespace {
bool quitPosted = false;
int postedExitCode = 0;

void setKey(int virtualKey, uint8_t state) {
    if (virtualKey > 0 && virtualKey < 256) {
        inputState.keys[virtualKey] = state;
    }
}

// Only a movement of exactly one notch (120 to 239 in either direction) counts; two notches at
// once and a fraction of one change nothing.
void recordWheel(int delta) {
    const int notches = delta / 120;
    if (notches == 1) {
        inputState.keys[VK_WHEEL_FORWARD] = 1;
    } else if (notches == -1) {
        inputState.keys[VK_WHEEL_BACKWARD] = 1;
    }
}
}  // namespace

void windowProc(const WindowMessage& message) {
    switch (message.type) {
        case WindowMessageType::Size:
            if (currentScene) {
                currentScene->resize(message.width, message.height);
            }
            break;
        case WindowMessageType::Activate:
            windowActive = !message.minimized;
            break;
        case WindowMessageType::Close:
            postQuitMessage(0);
            break;
        case WindowMessageType::KeyDown:
            setKey(message.virtualKey, 1);
            break;
        case WindowMessageType::KeyUp:
            setKey(message.virtualKey, 0);
            break;
        case WindowMessageType::LeftButtonDown:
            inputState.keys[VK_LBUTTON] = 1;
            break;
        case WindowMessageType::LeftButtonUp:
            inputState.keys[VK_LBUTTON] = 0;
            break;
        case WindowMessageType::RightButtonDown:
            inputState.keys[VK_RBUTTON] = 1;
            break;
        case WindowMessageType::RightButtonUp:
            inputState.keys[VK_RBUTTON] = 0;
            break;
        case WindowMessageType::MouseWheel:
            recordWheel(message.wheelDelta);
            break;
        case WindowMessageType::FocusLost:
            // A key released while another window has the focus never reports its release
            // here; left recorded, it would drive the camera on its own.
            std::memset(inputState.keys, 0, sizeof inputState.keys);
            break;
        case WindowMessageType::Quit:
            break;
    }
}

void postQuitMessage(int exitCode) {
    quitPosted = true;
    postedExitCode = exitCode;
}

bool takePostedQuit(WindowMessage& message) {
    if (!quitPosted) {
        return false;
    }
    quitPosted = false;
    message = WindowMessage{};
    message.type = WindowMessageType::Quit;
    message.quitCode = postedExitCode;
    return true;
}
