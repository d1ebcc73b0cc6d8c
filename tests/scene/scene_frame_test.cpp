// The scene as a whole on a headless context: construction and its failures, the frame's key
// handling that needs the cameras, texts on screen, and screenshots.

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "gl/gl_caps.h"
#include "image/image.h"
#include "platform/input_state.h"
#include "platform/settings.h"
#include "platform/virtual_keys.h"
#include "tests/scene/scene_fixture.h"

namespace {

bool fileExists(const std::string& name) {
    std::ifstream file(name, std::ios::binary);
    return file.good();
}

std::vector<uint8_t> fileBytes(const std::string& name) {
    std::ifstream file(name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
}

uint32_t littleEndian(const std::vector<uint8_t>& bytes, size_t offset, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = value << 8 | bytes[offset + i];
    }
    return value;
}

bool anyMessageContains(const std::vector<RecordedMessage>& messages, const std::string& text) {
    for (const RecordedMessage& message : messages) {
        if (message.text.find(text) != std::string::npos ||
            message.caption.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

using SceneFrameTest = SceneTest;

TEST_F(SceneFrameTest, MissingFontStopsConstructionBeforeAnythingElseLoads) {
    SceneAssets assets;
    assets.writeFont = false;
    EXPECT_FALSE(buildScene(assets));
    ASSERT_EQ(headless.messages.size(), 1u);
    EXPECT_EQ(headless.messages[0].caption, "Nenájdený súbor");
    EXPECT_NE(headless.messages[0].text.find("data/font.bmp"), std::string::npos);
    EXPECT_EQ(headless.swapCount, 0) << "no start screen without a font";
}

TEST_F(SceneFrameTest, MissingModelAndCorruptGlobeTextureAreReportedNotFatal) {
    SceneAssets assets;
    assets.writeModel = false;
    assets.corruptGlobeTexture = true;
    EXPECT_FALSE(buildScene(assets));
    EXPECT_TRUE(anyMessageContains(headless.messages, "model.3ds"));
    EXPECT_TRUE(anyMessageContains(headless.messages, "data/Earth.jpg"));
    EXPECT_EQ(headless.swapCount, 1) << "the start screen was shown";
}

TEST_F(SceneFrameTest, StartScreenShowsTheTitle) {
    SceneAssets assets;
    assets.whiteGlyphs = true;
    ASSERT_TRUE(buildScene(assets));
    // "Lumivale" at (120, 400) of the 800 x 600 plane, three times the glyph size: white cells.
    // The scene is built, so the start screen was replaced by nothing yet: read it back.
    const std::array<uint8_t, 4> title = readPixel(120 * width / 800 + 3, 400 * height / 600 + 3);
    EXPECT_GT(title[0], 200);
    const std::array<uint8_t, 4> below = readPixel(width / 2, 20 * height / 600);
    EXPECT_EQ(below[0], 0);
}

TEST_F(SceneFrameTest, CameraKeysActOnlyInTheGlobeView) {
    ASSERT_TRUE(buildScene());
    inputState.keys[int{'V'}] = 1;
    inputState.keys[int{'C'}] = 1;
    scene->renderFrame();
    EXPECT_EQ(demoState.cameraType, 257);
    EXPECT_TRUE(demoState.mouseModeQ3);
    EXPECT_EQ(inputState.keys[int{'V'}], 1);
    EXPECT_EQ(inputState.keys[int{'C'}], 1);

    inputState.keys[int{'O'}] = 1;  // still held: they act as the globe view comes in
    scene->renderFrame();
    EXPECT_FALSE(demoState.showModel);
    EXPECT_EQ(demoState.cameraType, 259);
    EXPECT_FALSE(demoState.mouseModeQ3);
    EXPECT_EQ(inputState.keys[int{'V'}], 0);
    EXPECT_EQ(inputState.keys[int{'C'}], 0);
}

// Both cameras hold the pointer in the q3 mode. When the focus comes back only the globe camera
// in use takes it again, so leaving the q3 mode gives it back where the user left it.
TEST_F(SceneFrameTest, PointerTakenWithTheFocusIsGivenBackWhereTheUserLeftIt) {
    ASSERT_TRUE(buildScene());
    inputState.keys[int{'O'}] = 1;
    scene->renderFrame();
    inputState.keys[int{'O'}] = 0;
    ASSERT_FALSE(demoState.showModel);
    ASSERT_TRUE(demoState.mouseModeQ3);

    headless.inputFocus = false;
    scene->renderFrame();
    headless.cursorX = 700;
    headless.cursorY = 50;
    headless.inputFocus = true;
    scene->renderFrame();
    EXPECT_NE(headless.cursorX, 700) << "held on the centre again";

    inputState.keys[int{'C'}] = 1;  // to the 3ds mode
    scene->renderFrame();
    ASSERT_FALSE(demoState.mouseModeQ3);
    EXPECT_EQ(headless.cursorX, 700);
    EXPECT_EQ(headless.cursorY, 50);
}

TEST_F(SceneFrameTest, StrengthStepRegeneratesTheMapAndEndsTheFrame) {
    ASSERT_TRUE(buildScene());
    demoState.showModel = false;
    demoState.mode = 2;
    demoState.phase = 1;
    const Vector3 light = demoState.globeLightPosition;
    demoState.lightRotating = true;
    const std::vector<uint8_t> before = render(2, 1);
    const Vector3 turned = demoState.globeLightPosition;
    EXPECT_NE(turned.x, light.x);

    inputState.keys[int{'M'}] = 1;
    const int swaps = headless.swapCount;
    scene->renderFrame();
    EXPECT_FLOAT_EQ(demoState.dot3Strength, 1.3f);
    EXPECT_EQ(headless.swapCount, swaps + 1) << "the notice is put on screen";
    EXPECT_EQ(demoState.globeLightPosition.x, turned.x) << "the light of the frame is not kept";
    scene->renderFrame();
    EXPECT_FLOAT_EQ(demoState.dot3Strength, 1.3f * 1.3f);
    EXPECT_EQ(inputState.keys[int{'M'}], 1);

    // Held for ever, the strength stays finite.
    demoState.dot3Strength = 3.0e38f;
    scene->renderFrame();
    EXPECT_EQ(demoState.dot3Strength, 3.0e38f);

    inputState.keys[int{'M'}] = 0;
    demoState.dot3Strength = 1.3f * 1.3f;
    demoState.lightRotating = false;
    demoState.globeLightPosition = light;
    const std::vector<uint8_t> steeper = render(2, 1);
    EXPECT_NE(steeper, before) << "a stronger map leans the normals further";
}

TEST_F(SceneFrameTest, ARebuiltSceneBuildsItsNormalMapAtTheKeptStrength) {
    ASSERT_TRUE(buildScene());
    demoState.showModel = false;
    demoState.mode = 2;
    demoState.phase = 1;
    inputState.keys[int{'M'}] = 1;
    scene->renderFrame();
    scene->renderFrame();
    inputState.keys[int{'M'}] = 0;
    ASSERT_FLOAT_EQ(demoState.dot3Strength, 1.3f * 1.3f);
    const std::vector<uint8_t> stepped = render(2, 1);

    // The demo state outlives the scene (the F1 rebuild): the new map must match its strength,
    // or the header would name a strength the picture does not have.
    scene.reset();
    ASSERT_TRUE(buildScene());
    EXPECT_EQ(render(2, 1), stepped);
}

// The phase's parameter keys are read before the phase draws, so a change shows in the frame
// of the key: one more exponent pass at once.
TEST_F(SceneFrameTest, ParameterKeysTakeEffectInTheFrameOfTheKey) {
    ASSERT_TRUE(buildScene());
    demoState.showModel = false;
    demoState.specularExponent = 3;
    inputState.keys[int{'M'}] = 1;
    long before = scene->geometryPasses;
    render(4, 3);
    EXPECT_EQ(demoState.specularExponent, 4);
    EXPECT_EQ(scene->geometryPasses - before, 4);
    EXPECT_EQ(inputState.keys[int{'M'}], 0) << "once per press";

    // The same keys do nothing in a phase without parameters, and stay recorded.
    inputState.keys[int{'M'}] = 1;
    inputState.keys[int{'B'}] = 1;
    const DemoState kept = demoState;
    render(4, 2);
    EXPECT_EQ(demoState.specularExponent, kept.specularExponent);
    EXPECT_EQ(demoState.selectedParameter, kept.selectedParameter);
    EXPECT_EQ(inputState.keys[int{'M'}], 1);
    EXPECT_EQ(inputState.keys[int{'B'}], 1);
}

// A strength step ends its frame after the picture: the keys read after that point (F12, C)
// stay recorded for the next frame that gets there.
TEST_F(SceneFrameTest, KeysAfterThePictureWaitOutAStrengthStep) {
    ASSERT_TRUE(buildScene());
    demoState.showModel = false;
    demoState.mode = 2;
    demoState.phase = 3;
    inputState.keys[int{'M'}] = 1;
    inputState.keys[VK_F12] = 1;
    inputState.keys[int{'C'}] = 1;
    scene->renderFrame();
    EXPECT_FLOAT_EQ(demoState.dot3Strength, 1.3f);
    EXPECT_EQ(inputState.keys[VK_F12], 1);
    EXPECT_EQ(inputState.keys[int{'C'}], 1);
    EXPECT_TRUE(demoState.mouseModeQ3);
    EXPECT_FALSE(fileExists("screen000.bmp"));

    inputState.keys[int{'M'}] = 0;
    scene->renderFrame();
    EXPECT_EQ(inputState.keys[VK_F12], 0);
    EXPECT_EQ(inputState.keys[int{'C'}], 0);
    EXPECT_FALSE(demoState.mouseModeQ3);
    EXPECT_TRUE(fileExists("screen000.bmp"));
}

// A strength set from outside (a tool's --set, a test) is built before the frame draws; with no
// key there is no notice and the frame runs to its end.
TEST_F(SceneFrameTest, AStrengthSetWithoutAKeyIsBuiltBeforeTheFrameDraws) {
    ASSERT_TRUE(buildScene());
    demoState.showModel = false;
    const std::vector<uint8_t> atOne = render(2, 3);
    const int swaps = headless.swapCount;
    demoState.dot3Strength = 1.69f;
    demoState.lightRotating = true;
    const Vector3 light = demoState.globeLightPosition;
    const std::vector<uint8_t> steeper = render(2, 3);
    EXPECT_NE(steeper, atOne) << "a stronger map leans the normals further";
    EXPECT_EQ(headless.swapCount, swaps) << "no notice";
    EXPECT_NE(demoState.globeLightPosition.x, light.x) << "the frame kept its light";
    EXPECT_FALSE(report.failed());
}

TEST_F(SceneFrameTest, ScreenshotsFollowTheNamingSeriesAndHoldNoText) {
    SceneAssets assets;
    assets.whiteGlyphs = true;
    ASSERT_TRUE(buildScene(assets));
    demoState.mode = 4;
    demoState.phase = 5;  // with the parameter line
    inputState.keys[int{'H'}] = 1;
    inputState.keys[VK_F12] = 1;
    scene->renderFrame();
    EXPECT_EQ(inputState.keys[VK_F12], 0);
    ASSERT_TRUE(fileExists("screen000.bmp"));
    // The window shows the status lines and the help page in white glyph cells; the file
    // holds the picture alone.
    const std::vector<uint8_t> window = readRgb();
    Image shot = readImageFile("screen000.bmp");
    ASSERT_EQ(shot.width, width);
    ASSERT_EQ(shot.height, height);
    swapRedBlue(shot);
    const size_t topRow = static_cast<size_t>(height - 4) * width * 3;
    EXPECT_GT(window[topRow + 3], 50);
    EXPECT_EQ(shot.pixels[topRow + 3], 0);

    for (int i = 1; i <= 10; ++i) {
        inputState.keys[VK_F12] = 1;
        scene->renderFrame();
    }
    EXPECT_TRUE(fileExists("screen010.bmp"));
    EXPECT_FALSE(fileExists("screen011.bmp"));
    std::remove("screen003.bmp");
    inputState.keys[VK_F12] = 1;
    scene->renderFrame();
    EXPECT_TRUE(fileExists("screen003.bmp"));
    EXPECT_FALSE(fileExists("screen011.bmp"));
}

TEST_F(SceneFrameTest, ScreenshotNameWhenTheSeriesIsFull) {
    for (int i = 0; i <= 998; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "screen%03d.bmp", i);
        std::ofstream(name) << "x";
    }
    ASSERT_TRUE(buildScene());
    inputState.keys[VK_F12] = 1;
    scene->renderFrame();
    EXPECT_FALSE(fileExists("screen999.bmp"));
    EXPECT_GT(fileBytes("screen998.bmp").size(), 54u) << "the last name is overwritten";
}

class WideScreenshotTest : public SceneTest {
  protected:
    WideScreenshotTest() {
        width = 801;
        height = 5;
    }
};

TEST_F(WideScreenshotTest, OddWidthsArePaddedToFourByteRows) {
    ASSERT_TRUE(buildScene());
    inputState.keys[VK_F12] = 1;
    scene->renderFrame();
    const std::vector<uint8_t> bytes = fileBytes("screen000.bmp");
    ASSERT_EQ(bytes.size(), 2404u * 5 + 54);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(littleEndian(bytes, 2, 4), 2404u * 5 + 54);
    EXPECT_EQ(littleEndian(bytes, 10, 4), 54u);
    EXPECT_EQ(littleEndian(bytes, 14, 4), 40u);
    EXPECT_EQ(littleEndian(bytes, 18, 4), 801u);
    EXPECT_EQ(littleEndian(bytes, 22, 4), 5u);
    EXPECT_EQ(littleEndian(bytes, 26, 2), 1u);
    EXPECT_EQ(littleEndian(bytes, 28, 2), 24u);
    EXPECT_EQ(littleEndian(bytes, 30, 4), 0u);
    EXPECT_EQ(littleEndian(bytes, 34, 4), 2404u * 5);
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(bytes[54 + row * 2404 + 2403], 0) << "padding of row " << row;
    }
}

TEST_F(SceneFrameTest, SelectedParameterIsDrawnInRedAndTheLanguageMovesTheColumns) {
    SceneAssets assets;
    assets.whiteGlyphs = true;
    ASSERT_TRUE(buildScene(assets));
    demoState.mode = 4;
    demoState.phase = 5;
    demoState.selectedParameter = selectedSpecular;
    scene->renderFrame();
    // Row 2, English: "(specular=" starts at column 13 + 8; its first glyph cell is red.
    auto cell = [&](int column, int row) {
        return readPixel((11 * column + 8) * width / 800, (584 - 16 * row + 8) * height / 600);
    };
    std::array<uint8_t, 4> red = cell(21, 2);
    EXPECT_GT(red[0], 200);
    EXPECT_LT(red[1], 60);
    std::array<uint8_t, 4> exponent = cell(19, 2);
    EXPECT_GT(exponent[1], 200) << "the exponent is not selected: white";

    inputState.keys[VK_CONTROL] = 1;
    inputState.keys[int{'L'}] = 1;
    scene->renderFrame();
    EXPECT_EQ(language, Language::Slovak);
    red = cell(19, 2);  // the line starts two columns further left
    EXPECT_GT(red[0], 200);
    EXPECT_LT(red[1], 60);
}

TEST_F(SceneFrameTest, ZeroHeightKeepsAValidProjection) {
    ASSERT_TRUE(buildScene());
    scene->resize(width, 0);
    EXPECT_EQ(scene->viewportHeight, 0);
    GLfloat projection[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    for (float value : projection) {
        EXPECT_TRUE(std::isfinite(value));
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace

namespace {

TEST_F(SceneFrameTest, LightTurnsByTheMeasuredFrameTime) {
    headless.manualClock = true;
    ASSERT_TRUE(buildScene());
    demoState.lightRotating = true;
    demoState.modelLightPosition = Vector3(10.0f, 0.0f, 0.0f);
    // A clock that stood still: the rate stays at its initial 200 per second.
    scene->renderFrame();
    scene->renderFrame();
    const float afterTwo = 2 * 30.0f / 200.0f * 0.017453292f;
    EXPECT_NEAR(demoState.modelLightPosition.z, -10.0f * std::sin(afterTwo), 1e-4f);
    // Half a second per frame: 2 frames per second, 15 degrees in the next frame.
    headless.manualCounter += 500000;
    scene->renderFrame();
    const Vector3 before = demoState.modelLightPosition;
    headless.manualCounter += 500000;
    scene->renderFrame();
    const float angle =
        std::atan2(-demoState.modelLightPosition.z, demoState.modelLightPosition.x) -
        std::atan2(-before.z, before.x);
    EXPECT_NEAR(angle, 15.0f * 0.017453292f, 1e-3f);
}

}  // namespace

namespace {

// The strip beside the plate has a material without a texture and no texture coordinates: the
// per-pixel phases light it through the flat normal map, smoothly, with its diffuse colour as the
// base, in both renderers.
TEST_F(SceneFrameTest, UntexturedObjectsAreLitPerPixelWithTheirDiffuseColour) {
    SceneAssets assets;
    assets.paintColour = {200, 120, 40};
    ASSERT_TRUE(buildScene(assets));
    const float ambient = 0.4f;
    demoState.ambient = ambient;
    demoState.specularExponent = 4;
    const Vector3 light(0.0f, 3.0f, 14.0f);
    const Vector3 eye(0.0f, 3.0f, 10.0f);
    demoState.modelLightPosition = light;
    // The strip's middle, (4.25, 3, 0), at the height of the camera: halfway along the diagonal
    // from its corner (3.5, 1) to (5, 5), so the fixed recipes show the mean of those corners'
    // encoded vectors there.
    const int x = width / 2 + static_cast<int>(4.25f / 5.52f * width / 2);
    const int y = height / 2;
    const Vector3 corners[] = {Vector3(3.5f, 1.0f, 0.0f), Vector3(5.0f, 5.0f, 0.0f)};
    auto towardsNormal = [](Vector3 v) {
        v.normalize();
        return v.z;  // the strip faces +z
    };
    float diffuse = 0.0f;
    float specular = 0.0f;
    for (const Vector3& corner : corners) {
        diffuse += 0.5f * towardsNormal(light - corner);
        Vector3 half = light - corner;
        half += eye - corner;
        specular += 0.5f * towardsNormal(half);
    }
    const Rgb paint = {200 / 255.0f, 120 / 255.0f, 40 / 255.0f};
    const Rgb grey = {diffuse, diffuse, diffuse};
    struct Case {
        int mode;
        int phase;
        Rgb expected;
        float tolerance;
    };
    const Case cases[] = {
        {2, 1, {128 / 255.0f, 128 / 255.0f, 1.0f}, 1},  // the flat normal map
        {2, 3, grey, 3},
        {2, 4, modulate(grey, paint), 3},
        {3, 5, modulate(interpolate(grey, {1, 1, 1}, 1 - ambient), paint), 3},
        {3, 7, add(modulate(grey, paint), scale(paint, ambient)), 3},
        {4, 3, multipliedPower({specular, specular, specular}, 4), 5},
    };
    for (const Case& c : cases) {
        render(c.mode, c.phase);
        const std::array<uint8_t, 4> strip = readPixel(x, y);
        const Rgb seen = {strip[0] / 255.0f, strip[1] / 255.0f, strip[2] / 255.0f};
        EXPECT_TRUE(closeTo(seen, c.expected, c.tolerance))
            << "mode " << c.mode << " phase " << c.phase;
    }

    // The twin renormalises per pixel: N.L of the light from the strip's middle itself.
    demoState.rendering.choice = RendererChoice::Twin;
    render(2, 3);
    ASSERT_EQ(demoState.rendering.choice, RendererChoice::Twin) << "no twin was built";
    const float exact = towardsNormal(light - Vector3(4.25f, 3.0f, 0.0f));
    const std::array<uint8_t, 4> strip = readPixel(x, y);
    EXPECT_TRUE(closeTo({strip[0] / 255.0f, strip[1] / 255.0f, strip[2] / 255.0f},
                        {exact, exact, exact}, 2));
}

}  // namespace

namespace {

TEST_F(SceneFrameTest, SeparateSpecularNoticeOnlyWithoutTheExtension) {
    SceneAssets assets;
    assets.whiteGlyphs = true;
    ASSERT_TRUE(buildScene(assets));
    // Row 3, column 13, glyph set 1: above the model, on the black background.
    const int x = (11 * 13 + 8) * width / 800;
    const int y = (584 - 16 * 3 + 8) * height / 600;
    for (bool supported : {true, false}) {
        caps.hasSeparateSpecularColor = supported;
        render(1, 5);
        const std::array<uint8_t, 4> notice = readPixel(x, y);
        EXPECT_EQ(notice[0] > 200, !supported);
        EXPECT_LT(notice[1], 60);
    }
}

TEST_F(SceneFrameTest, AFailedSceneDrawsNothing) {
    SceneAssets assets;
    assets.writeFont = false;
    EXPECT_FALSE(buildScene(assets));
    glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    scene->renderFrame();  // the shell never does this; a tool might
    EXPECT_EQ(readPixel(width / 2, height / 2)[0], 51);
}

}  // namespace

namespace {

TEST_F(SceneFrameTest, HelpPageDimsThePictureBelowTheFrameRateRow) {
    ASSERT_TRUE(buildScene());  // black glyphs: the text itself leaves the picture alone
    const std::vector<uint8_t> plain = render(5, 1);
    inputState.keys[int{'H'}] = 1;
    const std::vector<uint8_t> help = render(5, 1);
    EXPECT_EQ(inputState.keys[int{'H'}], 1) << "H acts while held";
    for (const auto& p : samplePoints()) {
        const Rgb under = at(plain, p[0], p[1]);
        // A black panel of alpha 0.6 over the picture.
        EXPECT_TRUE(closeTo(at(help, p[0], p[1]), scale(under, 0.4f), 1.5f));
    }
}

}  // namespace

namespace {

TEST_F(SceneFrameTest, LightMarkerPointsAlongAllSixAxesInItsOwnColour) {
    ASSERT_TRUE(buildScene());
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1, 1, -1, 1, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const GLfloat towardsViewer[4] = {0, 0, 1, 0};
    glLightfv(GL_LIGHT0, GL_POSITION, towardsViewer);
    // Cones from 0.08 to 0.8 from the centre along each axis; +z and -z point at and away
    // from the viewer and cover the centre.
    scene->drawLightMarker(Vector3(0.0f, 0.0f, 0.0f), 1.6f, 1.0f, 0.0f, 0.0f);
    auto pixelAt = [&](float x, float y) {
        return readPixel(static_cast<int>((x + 1) / 2 * width),
                         static_cast<int>((y + 1) / 2 * height));
    };
    const float onAxis[][2] = {{0.45f, 0}, {-0.45f, 0}, {0, 0.45f}, {0, -0.45f}, {0, 0}};
    for (const auto& p : onAxis) {
        const std::array<uint8_t, 4> cone = pixelAt(p[0], p[1]);
        EXPECT_GT(cone[0], 40) << "cone at (" << p[0] << ", " << p[1] << ")";
        // Red, apart from the white material's small highlight.
        EXPECT_GT(cone[0], cone[1] + 30) << "a red marker";
    }
    const float between[][2] = {{0.45f, 0.45f}, {-0.45f, 0.45f}, {0.45f, -0.45f}, {-0.45f, -0.45f}};
    for (const auto& p : between) {
        EXPECT_EQ(pixelAt(p[0], p[1])[0], 0) << "(" << p[0] << ", " << p[1] << ")";
    }
    // The plain white light is back for whatever is drawn next.
    GLfloat ambient[4];
    GLfloat diffuse[4];
    glGetFloatv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glGetLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    EXPECT_FLOAT_EQ(ambient[1], 0.2f);
    EXPECT_FLOAT_EQ(diffuse[1], 0.8f);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

}  // namespace
