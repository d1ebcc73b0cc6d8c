#include "app/main_loop.h"

#include "app/gl_window.h"
#include "app/input_state.h"
#include "app/settings.h"
#include "app/shell_state.h"
#include "app/window_proc.h"
#include "platform/platform.h"
#include "platform/virtual_keys.h"
#include "scene/scene.h"

namespace {
constexpr const char* windowTitle = "Lumivale";
constexpr int failureStatus = 1;

bool fetchMessage(WindowMessage& message) {
    return takePostedQuit(message) || platform().peekMessage(message);
}

bool createWindowFromSettings() {
    return createGlWindow(windowTitle, settings.width, settings.height, settings.colorBits,
                          settings.fullscreen);
}

void askForFullscreen() {
    const MessageAnswer answer = platform().messageBox(
        inLanguage("Start FullScreen?", "Nastavenie obrazovky (pocas behu pomocou F1)"),
        inLanguage("Would You Like To Run In Fullscreen Mode?", "Cela obrazovka?"),
        MessageButtons::YesNo, MessageIcon::Question, MessageOwner::None);
    if (answer == MessageAnswer::No) {
        settings.fullscreen = false;
    }
}

void destroyScene() {
    delete currentScene;
    currentScene = nullptr;
}
}  // namespace

int runMainLoop() {
    int exitStatus = 0;
    for (;;) {
        // Every pending message is handled before a frame is drawn.
        WindowMessage message;
        bool quit = false;
        while (fetchMessage(message)) {
            if (message.type == WindowMessageType::Quit) {
                quit = true;
                exitStatus = message.quitCode;
                break;
            }
            windowProc(message);
        }
        if (quit) {
            break;
        }

        if (windowActive && currentScene) {
            currentScene->renderFrame();
        }
        // The frame in which Escape is seen is not shown.
        const bool finished = inputState.keys[VK_ESCAPE] != 0;
        if (!finished) {
            platform().swapBuffers();
        }

        if (inputState.keys[VK_F1]) {
            inputState.keys[VK_F1] = 0;
            destroyScene();
            killGlWindow();
            settings.fullscreen = !settings.fullscreen;
            if (!createWindowFromSettings()) {
                return failureStatus;
            }
        }
        if (finished) {
            break;
        }
    }
    destroyScene();
    killGlWindow();
    return exitStatus;
}

int runDemo() {
    if (readSettings()) {
        askForFullscreen();
    }
    if (!createWindowFromSettings()) {
        return failureStatus;
    }
    return runMainLoop();
}
