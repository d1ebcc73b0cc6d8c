#pragma once
// A scene on a headless context, working in a temporary folder whose data/ holds small,
// known assets: a plain colour picture for the globe, a height map with a gentle slope, a
// one-quad model facing the model camera with a plain colour texture and a ready normal map
// tilted off the surface normal, and a font sheet (black glyphs draw nothing, white ones do).

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "gl/gl_caps.h"
#include "platform/input_state.h"
#include "platform/settings.h"
#include "scene/demo_state.h"
#include "scene/dialog_report.h"
#include "scene/scene.h"
#include "scene/scene_context.h"
#include "tests/support/headless_gl.h"
#include "tests/support/temp_dir.h"

struct Rgb {
    float r, g, b;  // 0 to 1
};

// The combiner and blending arithmetic the pictures must follow, per channel in 0 to 1.
Rgb dot3(Rgb a, Rgb b);
Rgb modulate(Rgb a, Rgb b);
Rgb add(Rgb a, Rgb b);
Rgb scale(Rgb a, float s);
Rgb interpolate(Rgb a, Rgb b, float t);  // a t + b (1 - t)
// The framebuffer multiplied by src n - 1 times after it was written once, rounding to 8 bits
// after every pass as the framebuffer does.
Rgb multipliedPower(Rgb src, int n);

struct SceneAssets {
    std::array<uint8_t, 3> globeColour = {200, 150, 100};
    std::array<uint8_t, 3> modelColour = {90, 160, 220};
    // The diffuse colour of the strip beside the plate, whose material has no texture.
    std::array<uint8_t, 3> paintColour = {255, 255, 255};
    bool whiteGlyphs = false;
    bool writeFont = true;
    bool writeModel = true;
    bool corruptGlobeTexture = false;
    // Paths under data/ taken away, or overwritten with bytes no reader accepts, once the
    // rest is written.
    std::vector<std::string> removedFiles;
    std::vector<std::string> corruptFiles;
};

// Writes the assets under dir/data.
void writeSceneAssets(const TempDir& dir, const SceneAssets& assets);
// Writes a plain colour baseline JPEG.
bool writeJpeg(const std::string& path, int width, int height,
               const std::vector<uint8_t>& rgbTopDown);

class SceneTest : public HeadlessGlTest {
  protected:
    SceneTest() : HeadlessGlTest(160, 120) {}
    void SetUp() override;
    void TearDown() override;
    // Builds the scene; false (with the messages) when construction failed.
    ::testing::AssertionResult buildScene(const SceneAssets& assets = SceneAssets());
    // Draws one frame of the state and reads it back.
    std::vector<uint8_t> render(int mode, int phase);
    Rgb at(const std::vector<uint8_t>& picture, int x, int y) const;
    // Pixels well inside the object, away from the status lines.
    std::vector<std::array<int, 2>> samplePoints() const;

    // What the shell would own and hand to the scene; the platform (headless) and the
    // capabilities (caps) come from HeadlessGlTest. The report shows its messages as boxes on
    // the test platform, where the tests read them.
    Settings settings;
    Language language = Language::English;
    InputState inputState;
    DemoState demoState;
    DialogReport report{headless};

    TempDir dir;
    std::unique_ptr<ScopedWorkingDirectory> inDir;
    // Declared last: destroyed before everything it refers to.
    std::unique_ptr<Scene> scene;
};

::testing::AssertionResult closeTo(Rgb actual, Rgb expected, float tolerance255);
