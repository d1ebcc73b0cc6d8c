#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/gl_caps.h"
#include "app/settings.h"
#include "app/shell_state.h"
#include "scene/scene.h"
#include "tests/support/headless_gl.h"

using SceneRequirements = HeadlessGlTest;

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
            glCaps = GlCaps{};
            loadFailed = false;
            currentLanguage = language;
            headless.messages.clear();
            headless.hiddenExtensions = c.hidden;
            headless.textureUnitCap = c.unitCap;

            delete new Scene();

            EXPECT_TRUE(loadFailed) << expected;
            ASSERT_EQ(headless.messages.size(), 1u) << expected;
            const RecordedMessage& shown = headless.messages[0];
            EXPECT_EQ(shown.caption, "ERROR");
            EXPECT_EQ(shown.text, expected);
            EXPECT_EQ(shown.buttons, MessageButtons::Ok);
            EXPECT_EQ(shown.icon, MessageIcon::None);
            EXPECT_EQ(shown.owner, MessageOwner::Window);
        }
    }
    currentLanguage = Language::English;
    loadFailed = false;
}

TEST_F(SceneRequirements, MissingEntryPointFailsWithoutAMessageOfItsOwn) {
    loadFailed = false;
    headless.refusedEntryPoint = "glMultiTexCoord2fARB";
    delete new Scene();
    EXPECT_TRUE(loadFailed);
    EXPECT_TRUE(headless.messages.empty());
    loadFailed = false;
}
