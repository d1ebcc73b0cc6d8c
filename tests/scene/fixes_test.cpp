// The fixes in the scene: U's cycle, the one message without cube maps, the phases that stay as
// specified where the units leave no room, a cube map GL refuses, the choice kept by a new scene
// (F1), and the difference view's figures.

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <string>

#include "scene/fixes/fix_texts.h"
#include "scene/phase_table.h"
#include "tests/scene/scene_fixture.h"
#include "tests/support/gl_error_watch.h"

namespace {

// Letter keys are indexed by their ASCII codes.
constexpr int keyU = 'U';

std::string where(bool showModel, const PhaseEntry& entry) {
    return std::string(showModel ? "model " : "globe ") + std::to_string(entry.mode) + "." +
           std::to_string(entry.phase);
}

TEST(FixChoiceTest, NamesReadBackAndUCyclesThroughAllThree) {
    FixChoice choice = FixChoice::None;
    for (const char* expected : {"cube", "cube+levels", "none"}) {
        choice = nextFix(choice);
        EXPECT_STREQ(fixName(choice), expected);
        FixChoice parsed = FixChoice::None;
        ASSERT_TRUE(fixFromName(expected, parsed));
        EXPECT_EQ(parsed, choice);
    }
    FixChoice untouched = FixChoice::CubeMap;
    EXPECT_FALSE(fixFromName("levels", untouched));
    EXPECT_EQ(untouched, FixChoice::CubeMap);
    EXPECT_FALSE(usesCubeMap(FixChoice::None));
    EXPECT_TRUE(usesCubeMap(FixChoice::CubeMapAndLevels));
    EXPECT_FALSE(usesRenormalisedLevels(FixChoice::CubeMap));
    EXPECT_TRUE(usesRenormalisedLevels(FixChoice::CubeMapAndLevels));
}

class FixesTest : public SceneTest {
  protected:
    void pressU() {
        inputState.keys[keyU] = 1;
        scene->renderFrame();
    }
    std::vector<uint8_t> picture(bool showModel, const PhaseEntry& entry, FixChoice fix) {
        demoState.showModel = showModel;
        demoState.fixes.choice = fix;
        return render(entry.mode, entry.phase);
    }
    // Every per-pixel phase, both views, each drawn without a fix and with the fix.
    template <typename Check>
    void eachPhaseWithAndWithout(FixChoice fix, Check check) {
        for (const bool showModel : {false, true}) {
            for (const ModeEntry& mode : phaseTable()) {
                for (const PhaseEntry& entry : mode.phases) {
                    if (!entry.twin) {
                        continue;
                    }
                    const std::vector<uint8_t> none = picture(showModel, entry, FixChoice::None);
                    const std::vector<uint8_t> cube = picture(showModel, entry, fix);
                    check(showModel, entry, none == cube);
                }
            }
        }
    }
};

TEST_F(FixesTest, UStepsNoneCubeMapBothAndBack) {
    ASSERT_TRUE(buildScene());
    EXPECT_EQ(demoState.fixes.choice, FixChoice::None) << "off by default";
    for (const FixChoice expected :
         {FixChoice::CubeMap, FixChoice::CubeMapAndLevels, FixChoice::None}) {
        pressU();
        EXPECT_EQ(demoState.fixes.choice, expected);
        EXPECT_EQ(inputState.keys[keyU], 0) << "once per press";
    }
    EXPECT_TRUE(headless.messages.empty());
}

TEST_F(FixesTest, WithoutCubeMapsTheFirstPressSaysSoOnceAndEveryPhaseStaysAsSpecified) {
    headless.hiddenExtensions = {"GL_ARB_texture_cube_map", "GL_EXT_texture_cube_map"};
    ASSERT_TRUE(buildScene());
    ASSERT_FALSE(caps.hasCubeMap);
    for (int press = 0; press < 3; ++press) {
        pressU();
        EXPECT_EQ(demoState.fixes.choice, FixChoice::None);
    }
    ASSERT_EQ(headless.messages.size(), 1u);
    EXPECT_EQ(headless.messages[0].text, cubeMapRefusal(Language::English));
    EXPECT_NE(headless.messages[0].text.find("GL_ARB_texture_cube_map"), std::string::npos);
    // A choice made elsewhere (a tool, a scene built on another context) draws nothing new.
    eachPhaseWithAndWithout(FixChoice::CubeMapAndLevels,
                            [&](bool showModel, const PhaseEntry& entry, bool same) {
                                EXPECT_TRUE(same) << where(showModel, entry);
                            });
}

// On two units the phases whose cube-map form needs three or four stay on the recipe as
// specified, picture for picture; the others draw with the cube map. (The levels do not depend
// on the units: with both fixes every phase has them.)
TEST_F(FixesTest, OnTwoUnitsThePhasesWithoutRoomStayAsSpecified) {
    headless.textureUnitCap = 2;
    ASSERT_TRUE(buildScene());
    ASSERT_EQ(caps.maxTextureUnits, 2);
    int drawnWithTheCube = 0;
    eachPhaseWithAndWithout(
        FixChoice::CubeMap, [&](bool showModel, const PhaseEntry& entry, bool same) {
            const View view = showModel ? View::Model : View::Globe;
            const Recipe& recipe = recipeFor(entry, view, caps, FixChoice::CubeMap);
            if (recipe.vectors == Vectors::VertexColours) {
                EXPECT_TRUE(same) << where(showModel, entry);
            } else {
                EXPECT_LE(recipe.needs.textureUnits, 2);
                drawnWithTheCube += same ? 0 : 1;
            }
        });
    EXPECT_GE(drawnWithTheCube, 8) << "N.L, (N.H)^n and the vectors of both views";
}

// A cube map GL refuses (here: its faces would be read from an empty pixel buffer left bound)
// is said once, and the frame that tried it already draws the recipe as specified: the globe's
// (N.H)^n starts its units twice and the model's sum draws three passes, each of which would
// otherwise have tried again and drawn with no cube on unit 0.
TEST_F(FixesTest, ACubeMapGlRefusesIsSaidOnceAndItsFrameDrawsAsSpecified) {
    ASSERT_TRUE(buildScene());
    const auto genBuffers =
        reinterpret_cast<PFNGLGENBUFFERSPROC>(headless.getProcAddress("glGenBuffers"));
    const auto bindBuffer =
        reinterpret_cast<PFNGLBINDBUFFERPROC>(headless.getProcAddress("glBindBuffer"));
    const auto deleteBuffers =
        reinterpret_cast<PFNGLDELETEBUFFERSPROC>(headless.getProcAddress("glDeleteBuffers"));
    ASSERT_TRUE(genBuffers && bindBuffer && deleteBuffers);
    GLuint empty = 0;
    genBuffers(1, &empty);
    for (const bool showModel : {false, true}) {
        const PhaseEntry& entry = showModel ? phaseEntry(5, 3) : phaseEntry(4, 3);
        const std::vector<uint8_t> specified = picture(showModel, entry, FixChoice::None);
        headless.messages.clear();
        demoState.fixes.choice = FixChoice::CubeMap;
        std::vector<uint8_t> refused;
        {
            ExpectedGlErrors expected(headless);
            bindBuffer(GL_PIXEL_UNPACK_BUFFER, empty);
            refused = render(entry.mode, entry.phase);
            bindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
            EXPECT_FALSE(expected.messages.empty()) << where(showModel, entry);
        }
        EXPECT_EQ(demoState.fixes.choice, FixChoice::None) << where(showModel, entry);
        EXPECT_TRUE(refused == specified) << where(showModel, entry);
        EXPECT_TRUE(render(entry.mode, entry.phase) == specified) << "and so on after it";
        ASSERT_EQ(headless.messages.size(), 1u) << where(showModel, entry);
        EXPECT_EQ(headless.messages[0].caption, "ERROR");
        EXPECT_EQ(headless.messages[0].text,
                  "OpenGL error GL_INVALID_OPERATION in the upload of the normalisation cube map");
    }
    deleteBuffers(1, &empty);
}

// The choice lives in the demo state: a new scene (an F1 rebuild) draws with it at once, as the
// scene it replaces did after the key.
TEST_F(FixesTest, ANewSceneDrawsWithTheFixChosenBefore) {
    ASSERT_TRUE(buildScene());
    demoState.showModel = false;
    pressU();
    pressU();
    ASSERT_EQ(demoState.fixes.choice, FixChoice::CubeMapAndLevels);
    const std::vector<uint8_t> before = render(2, 3);
    const std::vector<uint8_t> withoutFix = picture(false, phaseEntry(2, 3), FixChoice::None);
    EXPECT_NE(before, withoutFix);
    demoState.fixes.choice = FixChoice::CubeMapAndLevels;
    scene.reset();
    ASSERT_TRUE(buildScene());
    EXPECT_EQ(render(2, 3), before);
}

// The difference view takes its figures from the two pictures in the frame that shows a new
// phase or fix, and keeps them between its updates.
TEST_F(FixesTest, TheDifferenceViewTakesItsFiguresForEachPhaseAndFix) {
    ASSERT_TRUE(buildScene());
    demoState.showModel = false;
    demoState.rendering.choice = RendererChoice::Difference;
    render(2, 3);
    ASSERT_EQ(demoState.rendering.choice, RendererChoice::Difference) << "no twin here";
    ASSERT_TRUE(scene->differenceFigures());
    const DifferenceFigures none = *scene->differenceFigures();
    EXPECT_GT(none.pixels, 0u);
    EXPECT_GT(none.mean, 0.0);
    EXPECT_LE(none.mean, double(none.max));
    demoState.fixes.choice = FixChoice::CubeMap;
    render(2, 3);
    const DifferenceFigures cube = *scene->differenceFigures();
    EXPECT_LT(cube.mean, none.mean) << "the cube map brings the globe's N.L closer";
    render(4, 3);
    EXPECT_NE(scene->differenceFigures()->mean, cube.mean) << "another phase, new figures";

    demoState.rendering.liveFigures = false;
    demoState.fixes.choice = FixChoice::None;
    render(2, 3);
    EXPECT_NE(scene->differenceFigures()->mean, none.mean) << "figures off: none taken";
}

}  // namespace
