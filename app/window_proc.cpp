#include "app/window_proc.h"

#include "platform/virtual_keys.h"

namespace {
bool inTable(int virtualKey) {
    return virtualKey > 0 && virtualKey < 256;
}

// A press that finds the entry clear is a new one; an auto-repeat (or a press after a reader
// took the entry) sets it again as before.
void pressKey(Shell& shell, int virtualKey) {
    if (!inTable(virtualKey)) {
        return;
    }
    if (shell.input.keys[virtualKey] == 0) {
        shell.input.taps.unseenPress = true;
    }
    shell.input.taps.releaseAfterFrame[virtualKey] = 0;
    shell.input.keys[virtualKey] = 1;
}

// A key no frame has seen down yet stays down until one has, and so does any key let go after
// such a press: the frame sees the tap with the keys that were held when it came.
void releaseKey(Shell& shell, int virtualKey) {
    if (!inTable(virtualKey)) {
        return;
    }
    if (shell.input.taps.unseenPress) {
        shell.input.taps.releaseAfterFrame[virtualKey] = 1;
        return;
    }
    shell.input.keys[virtualKey] = 0;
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
            pressKey(shell, message.virtualKey);
            break;
        case WindowMessageType::KeyUp:
            releaseKey(shell, message.virtualKey);
            break;
        case WindowMessageType::LeftButtonDown:
            pressKey(shell, VK_LBUTTON);
            break;
        case WindowMessageType::LeftButtonUp:
            releaseKey(shell, VK_LBUTTON);
            break;
        case WindowMessageType::RightButtonDown:
            pressKey(shell, VK_RBUTTON);
            break;
        case WindowMessageType::RightButtonUp:
            releaseKey(shell, VK_RBUTTON);
            break;
        case WindowMessageType::MouseWheel:
            recordWheel(input, message.wheelDelta);
            break;
        case WindowMessageType::FocusLost:
            // A key released while another window has the focus never reports its release
            // here; left recorded, it would drive the camera on its own. Its taps go too.
            input = InputState{};
            break;
        case WindowMessageType::Quit:
            break;
    }
}

void releaseSeenTaps(Shell& shell) {
    for (int key = 0; key < 256; ++key) {
        if (shell.input.taps.releaseAfterFrame[key]) {
            shell.input.keys[key] = 0;
        }
    }
    shell.input.taps = TapTracker{};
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
