/*
 * Start-up goes one way: settings file, command-line overrides, the full-screen question if still
 * open, then the window. The loop then alternates between draining messages into the key table
 * through windowProc and drawing one frame, after which it reads Escape and F1 from that table
 * itself. Taps are released last, so a key pressed and let go between two frames is still seen by
 * both the scene and the loop.
 */
#include "app/main_loop.h"

#include "app/gl_window.h"
#include "app/settings_file.h"
#include "app/window_proc.h"
#include "platform/virtual_keys.h"

namespace {
constexpr const char* windowTitle = "Lumivale";
constexpr int failureStatus = 1;

// The posted quit is tried first, so a closed window ends the loop before messages still queued
// behind it.
bool fetchMessage(Shell& shell, WindowMessage& message) {
    return takePostedQuit(shell, message) || shell.platform.peekMessage(message);
}

bool createWindowFromSettings(Shell& shell) {
    const Settings& settings = shell.settings;
    return createGlWindow(shell, windowTitle, settings.width, settings.height, settings.colorBits,
                          settings.fullscreen);
}

void askForFullscreen(Shell& shell) {
    const Language language = shell.language;
    const MessageAnswer answer = shell.platform.messageBox(
        inLanguage(language, "Start FullScreen?", "Nastavenie obrazovky (pocas behu pomocou F1)"),
        inLanguage(language, "Would You Like To Run In Fullscreen Mode?", "Cela obrazovka?"),
        MessageButtons::YesNo, MessageIcon::Question, MessageOwner::None);
    // Only a No changes anything; another answer keeps the full-screen value already in the
    // settings.
    if (answer == MessageAnswer::No) {
        shell.settings.fullscreen = false;
    }
}
}  // namespace

int runMainLoop(Shell& shell) {
    InputState& input = shell.input;
    int exitStatus = 0;
    for (;;) {
        // Every pending message is handled before a frame is drawn.
        WindowMessage message;
        bool quit = false;
        while (fetchMessage(shell, message)) {
            if (message.type == WindowMessageType::Quit) {
                quit = true;
                exitStatus = message.quitCode;
                break;
            }
            windowProc(shell, message);
        }
        if (quit) {
            break;
        }

        if (shell.windowActive && shell.scene) {
            shell.scene->renderFrame();
        }
        // The frame in which Escape is seen is not shown.
        const bool finished = input.keys[VK_ESCAPE] != 0;
        if (!finished) {
            shell.platform.swapBuffers();
            if (shell.windowActive && shell.scene) {
                shell.platform.markStartupMoment(StartupMoment::FirstFrameDrawn);
            }
        }

        // The entry is cleared before the rebuild, or the next frame would switch again. The scene
        // goes first, while its rendering context still exists.
        if (input.keys[VK_F1]) {
            input.keys[VK_F1] = 0;
            shell.scene.reset();
            killGlWindow(shell);
            shell.settings.fullscreen = !shell.settings.fullscreen;
            // createGlWindow has already released whatever it built when it fails, so nothing is
            // left to release here.
            if (!createWindowFromSettings(shell)) {
                return failureStatus;
            }
        }
        if (finished) {
            break;
        }
        // Only after a frame was drawn: a minimised window holds its taps until it shows again.
        if (shell.windowActive) {
            releaseSeenTaps(shell);
        }
    }
    shell.scene.reset();
    killGlWindow(shell);
    return exitStatus;
}

int runDemo(Shell& shell) {
    const bool ask = readSettingsFile(shell.settingsFile.c_str(), shell.settings, shell.language);
    if (applyStartupOverrides(shell.startup, ask, shell.settings, shell.language)) {
        askForFullscreen(shell);
    }
    if (!createWindowFromSettings(shell)) {
        return failureStatus;
    }
    return runMainLoop(shell);
}
