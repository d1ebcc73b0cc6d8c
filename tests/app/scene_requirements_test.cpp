#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gl/gl_caps.h"
#include "platform/input_state.h"
#include "platform/settings.h"
#include "scene/demo_state.h"
#include "scene/dialog_report.h"
#include "scene/scene.h"
#include "tests/support/headless_gl.h"

namespace {
// Everything a scene is built with besides the platform, made anew for each construction, so
// that no case inherits the probed capabilities or the failure flag of the one before.
struct FreshSceneState {
    FreshSceneState(Platform& platform, Language language) : language(language), report(platform) {}

    Settings settings;
    Language language;
    InputState input;
    DemoState demo;
    GlCaps caps;
    // Shows its messages through the platform, as the demo does.
    DialogReport report;
};
}  // namespace

class SceneRequirements : public HeadlessGlTest {
  protected:
    // Builds and destroys one scene in the given language; true when its load failed.
    bool buildSceneFails(Language language) {
        FreshSceneState state(headless, language);
        const SceneContext context{headless,   state.settings, state.language, state.input,
                                   state.demo, state.caps,     state.report};
        delete new Scene(context, sceneFilesIn("data"));
        return state.report.failed();
    }
};

TEST_F(SceneRequirements, EachMissingRequirementIsNamedInTheCurrentLanguage) {
    struct Case {
        std::vector<std::string> hidden;
        int unitCap;
        const char* english;
        const char* slovak;
    };
    const Case cases[] = {
        {{"GL_ARB_multitexture"},
         0,
         "GL_ARB_multitexture unsupported !",
         "GL_ARB_multitexture nepodporovany !"},
        {{},
         1,
         "Only one texturing unit, requires minimal 2 units !",
         "Iba jedna texturovacia jednotka, pozadovane su minimalne 2!"},
        {{"GL_ARB_texture_env_combine"},
         0,
         "GL_ARB_texture_env_combine unsupported !",
         "GL_ARB_texture_env_combine nepodporovany !"},
        {{"GL_ARB_texture_env_dot3"},
         0,
         "GL_ARB_texture_env_dot3 unsupported !",
         "GL_ARB_texture_env_dot3 nepodporovany !"},
        // Several missing: the first check in order speaks.
        {{"GL_ARB_texture_env_dot3", "GL_ARB_texture_env_combine"},
         1,
         "Only one texturing unit, requires minimal 2 units !",
         "Iba jedna texturovacia jednotka, pozadovane su minimalne 2!"},
    };
    for (const Case& c : cases) {
        for (Language language : {Language::English, Language::Slovak}) {
            const std::string expected = language == Language::English ? c.english : c.slovak;
            // Each case sets every platform handle it depends on before it runs: nothing has
            // to be undone after it, so an assertion that ends the test early skips nothing.
            headless.messages.clear();
            headless.hiddenExtensions = c.hidden;
            headless.textureUnitCap = c.unitCap;

            EXPECT_TRUE(buildSceneFails(language)) << expected;
            ASSERT_EQ(headless.messages.size(), 1u) << expected;
            const RecordedMessage& shown = headless.messages[0];
            EXPECT_EQ(shown.caption, "ERROR");
            EXPECT_EQ(shown.text, expected);
            EXPECT_EQ(shown.buttons, MessageButtons::Ok);
            EXPECT_EQ(shown.icon, MessageIcon::None);
            EXPECT_EQ(shown.owner, MessageOwner::Window);
        }
    }
}

TEST_F(SceneRequirements, MissingEntryPointFailsWithoutAMessageOfItsOwn) {
    headless.refusedEntryPoint = "glMultiTexCoord2fARB";
    EXPECT_TRUE(buildSceneFails(Language::English));
    EXPECT_TRUE(headless.messages.empty());
}
