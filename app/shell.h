#pragma once
// What the demo holds for its whole run: the settings, the language, the key table, the
// demo state, the capabilities, the load report and the scene in its window. The entry point
// owns one shell and hands it to every step of start-up, the window procedure and the loop.

#include <memory>
#include <string>

#include "app/startup_overrides.h"
#include "gl/gl_caps.h"
#include "platform/input_state.h"
#include "platform/platform.h"
#include "platform/settings.h"
#include "scene/demo_state.h"
#include "scene/dialog_report.h"
#include "scene/scene.h"

// What exists of the window right now, in the order it is built.
struct WindowParts {
    bool window = false;
    bool deviceContext = false;
    bool renderingContext = false;
};

// A quit the shell asked for itself, taken ahead of the window system's messages.
struct PostedQuit {
    bool posted = false;
    int exitCode = 0;
};

struct Shell {
    explicit Shell(Platform& platform) : platform(platform), report(platform) {}
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    // The context each scene is built with.
    SceneContext sceneContext() {
        return SceneContext{platform, settings, language, input, demo, caps, report};
    }

    Platform& platform;
    // Read at start-up, then the command line's overrides on top.
    std::string settingsFile = "data/init.txt";
    StartupOverrides startup;
    Settings settings;
    Language language = Language::English;
    InputState input;  // the key table with the taps it still holds down
    DemoState demo;
    GlCaps caps;
    // Set by any loader that fails while a scene is being built or runs; cleared when the next
    // scene's build starts.
    DialogReport report;
    // False while the window is minimised.
    bool windowActive = true;
    // Null while none exists (also while one is being rebuilt, so that a size change arriving
    // meanwhile is ignored).
    std::unique_ptr<Scene> scene;
    SceneFiles files = sceneFilesIn("data");

    WindowParts built;
    // The pixel format is settled by the first window and kept for every rebuild.
    bool pixelFormatFilled = false;
    PixelFormatRequest pixelFormat;
    PostedQuit quit;
};
