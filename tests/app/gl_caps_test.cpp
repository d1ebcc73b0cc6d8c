/*
 * Checks how a name is looked up in an extension list, on made-up lists, and then what the query
 * stores in glCaps with a real headless context. The lookup needs no context, so its cases run as
 * plain tests.
 */
#include <gtest/gtest.h>

#include "app/gl_caps.h"
#include "tests/support/headless_gl.h"

TEST(HasExtension, MatchesWholeTokensOnly) {
    struct Case {
        const char* list;
        const char* name;
        bool found;
    };
    const Case cases[] = {
        {"GL_A\nGL_EXT_bgra", "GL_EXT_bgra", true},           // last token, no trailing blank
        {"GL_EXT_bgra\nGL_B", "GL_EXT_bgra", true},
        {"GL_EXT_bgra_more\nGL_B", "GL_EXT_bgra", false},     // only a longer token
        {"XGL_EXT_bgra", "GL_EXT_bgra", false},               // name inside a token
        {"GL_EXT_bg", "GL_EXT_bgra", false},                  // token is a prefix of the name
        {"GL_A\n\nGL_B\n", "", false},                        // empty tokens never match
        {"", "GL_A", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hasExtension(c.list, c.name), c.found) << c.list << " / " << c.name;
    }
}

using QueryGlCaps = HeadlessGlTest;

// The query fills the shared glCaps, so it must succeed before the fields are read; ASSERT stops
// the test otherwise.
TEST_F(QueryGlCaps, FindsTheRequiredExtensionsOnLlvmpipe) {
    ASSERT_TRUE(queryGlCaps());
    EXPECT_TRUE(glCaps.hasMultitexture);
    EXPECT_TRUE(glCaps.hasTextureEnvCombine);
    EXPECT_TRUE(glCaps.hasTextureEnvDot3);
    EXPECT_GE(glCaps.maxTextureUnits, 2);
    EXPECT_GE(glCaps.maxTextureSize, 2048);
    // An extension being listed does not prove that its functions were resolved, so the pointers
    // are checked separately.
    EXPECT_NE(glCaps.glActiveTextureARB, nullptr);
    EXPECT_NE(glCaps.glMultiTexCoord2fARB, nullptr);
    EXPECT_NE(glCaps.glMultiTexCoord2fvARB, nullptr);
}
