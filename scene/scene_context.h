#pragma once
// Everything a scene reads and changes that outlives it. The shell (or a tool) owns these and
// hands them to each scene it builds, so an F1 rebuild carries on with the same state.

#include <string>

#include "gl/gl_caps.h"
#include "model3ds/model_placement.h"
#include "platform/input_state.h"
#include "platform/load_report.h"
#include "platform/platform.h"
#include "platform/settings.h"
#include "scene/demo_state.h"

struct SceneContext {
    Platform& platform;
    Settings& settings;
    Language& language;  // Ctrl+L switches it
    InputState& input;   // one-shot keys are cleared as they are taken
    DemoState& demo;
    GlCaps& caps;        // probed at every construction; flags are only ever set
    LoadReport& report;  // every load failure of the scene, and of its run-time rebuilds
};

// What a screenshot says. The demo prints each name it writes on standard output; Silent
// prints none. Either way a capture that fails says why in one line on standard error. The
// tools say a failure in their own message: KeepFailure prints nothing and the scene keeps the
// reason for them (Scene::screenshotFailure).
enum class ScreenshotNotice { Silent, PrintName, KeepFailure };

// The files of a scene: its assets, and the folder its screenshots go to.
struct SceneFiles {
    std::string font;
    std::string model;
    ModelPlacement modelPlacement;  // how the model's vertices are placed; the built-in one as read
    std::string globeTexture;
    std::string globeHeightMap;
    std::string screenshotFolder;  // empty: the working directory
    ScreenshotNotice screenshotNotice = ScreenshotNotice::Silent;
};

// The assets under their fixed names inside dataFolder ("data" gives "data/font.bmp", and so
// on), screenshots in the working directory.
SceneFiles sceneFilesIn(const std::string& dataFolder);

// Asset files given in place of a data folder's own (a model's textures are then found beside
// the model file); an empty name keeps the folder's.
struct AssetOverrides {
    std::string model;
    std::string globeTexture;
    std::string globeHeightMap;
    ModelPlacement modelPlacement = ownModelPlacement;  // for the model given (--fit, --up)
};

void overrideAssets(SceneFiles& files, const AssetOverrides& overrides);
