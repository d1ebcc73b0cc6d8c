/*
 * Builds window messages and drives the shell's main loop in step with its buffer swaps. The hook
 * set by runLoop runs at each swap: it notes whether the frame drew over a marker colour, paints
 * the marker again and queues the next frame's messages. The loop then takes these through the
 * platform's message queue, so a script needs neither threads nor timing.
 */
#include "tests/support/shell_fixture.h"

#include <GL/gl.h>

#include <cstring>

#include "app/gl_window.h"
#include "app/main_loop.h"

WindowMessage plainMessage(WindowMessageType type) {
    WindowMessage message;
    message.type = type;
    return message;
}

WindowMessage keyMessage(WindowMessageType type, int virtualKey) {
    WindowMessage message = plainMessage(type);
    message.virtualKey = virtualKey;
    return message;
}

WindowMessage sizeMessage(int width, int height) {
    WindowMessage message = plainMessage(WindowMessageType::Size);
    message.width = width;
    message.height = height;
    return message;
}

WindowMessage activateMessage(bool minimized) {
    WindowMessage message = plainMessage(WindowMessageType::Activate);
    message.minimized = minimized;
    return message;
}

WindowMessage wheelMessage(int delta) {
    WindowMessage message = plainMessage(WindowMessageType::MouseWheel);
    message.wheelDelta = delta;
    return message;
}

// Relies on work being declared before inWork: the folder exists before it becomes the current
// directory, and the old directory is restored before the folder is removed.
ShellTest::ShellTest() : inWork(work.path()) {
    linkGeneratedData(work);
}

// The scene is released before the window is killed. Steps a test made fail still fail inside
// killGlWindow; closeContext then clears them and releases what is left.
void ShellTest::TearDown() {
    shell.scene.reset();
    if (headless.hasWindow()) {
        killGlWindow(shell);
    }
    headless.onSwap = nullptr;
    headless.closeContext();
}

std::vector<std::string> ShellTest::shownTexts() const {
    std::vector<std::string> texts;
    for (const RecordedMessage& message : headless.messages) {
        texts.push_back(message.caption + ": " + message.text);
    }
    return texts;
}

namespace {
// A clear colour no drawing of the demo produces: still there at a swap means nothing was drawn.
constexpr GLubyte marker[3] = {3, 141, 59};

void paintMarker() {
    // The clear colour is state of the context, so it is put back: otherwise a later glClear by
    // the demo would use the marker.
    GLfloat saved[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, saved);
    glClearColor(marker[0] / 255.0f, marker[1] / 255.0f, marker[2] / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(saved[0], saved[1], saved[2], saved[3]);
}

bool markerShown() {
    GLubyte pixel[4] = {};
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    return std::memcmp(pixel, marker, 3) == 0;
}
}  // namespace

int ShellTest::runLoop(const std::vector<std::vector<WindowMessage>>& frames) {
    constexpr size_t spareFrames = 50;
    rendered.clear();
    size_t next = 0;
    // Call 0 comes before the loop and call k after swap k. With two scripted frames, calls 0 and
    // 1 queue them, calls 2 to 51 queue nothing and call 52 queues the quit.
    auto deliver = [&] {
        if (next < frames.size()) {
            headless.pendingMessages.insert(headless.pendingMessages.end(), frames[next].begin(),
                                            frames[next].end());
        } else if (next == frames.size() + spareFrames) {
            WindowMessage quit = plainMessage(WindowMessageType::Quit);
            quit.quitCode = 99;
            headless.pendingMessages.push_back(quit);
        }
        ++next;
    };
    headless.onSwap = [&] {
        // The pixel is read before afterSwap and paintMarker, as either could change it.
        rendered.push_back(!markerShown());
        if (afterSwap) {
            afterSwap();
        }
        paintMarker();
        deliver();
    };
    paintMarker();
    deliver();
    const int status = runMainLoop(shell);
    // The hook holds references to locals of this call, so it must not outlive it.
    headless.onSwap = nullptr;
    return status;
}
