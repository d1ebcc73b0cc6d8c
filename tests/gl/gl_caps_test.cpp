/*
 * Checks the extension-list search on literal strings, then the capability probe on a real
 * headless context. The fixture's headless settings hide extensions, refuse entry points or cap
 * the texture units, and must be set before probeCaps, which fills the fixture's caps. That record
 * outlives a probe, so a test that probes twice also sees what the second one leaves standing,
 * unless it resets caps in between.
 */
#include <gtest/gtest.h>

#include "gl/gl_caps.h"
#include "tests/support/headless_gl.h"

TEST(HasExtension, MatchesWholeTokensOnly) {
    struct Case {
        const char* list;
        const char* name;
        bool found;
    };
    // Tokens are separated by newlines. A plain substring search would wrongly find the longer
    // token, the name inside a token and the empty name.
    const Case cases[] = {
        {"GL_A\nGL_EXT_bgra", "GL_EXT_bgra", true},  // last token, no trailing blank
        {"GL_EXT_bgra\nGL_B", "GL_EXT_bgra", true},
        {"GL_EXT_bgra_more\nGL_B", "GL_EXT_bgra", false},  // only a longer token
        {"XGL_EXT_bgra", "GL_EXT_bgra", false},            // name inside a token
        {"GL_EXT_bg", "GL_EXT_bgra", false},               // token is a prefix of the name
        {"GL_A\n\nGL_B\n", "", false},                     // empty tokens never match
        {"", "GL_A", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hasExtension(c.list, c.name), c.found) << c.list << " / " << c.name;
    }
}

using QueryGlCaps = HeadlessGlTest;

TEST_F(QueryGlCaps, FindsTheRequiredExtensionsOnLlvmpipe) {
    ASSERT_TRUE(probeCaps());
    EXPECT_TRUE(caps.hasMultitexture);
    EXPECT_TRUE(caps.hasTextureEnvCombine);
    EXPECT_TRUE(caps.hasTextureEnvDot3);
    EXPECT_GE(caps.maxTextureUnits, 2);
    // llvmpipe takes 16384 a side; textures are fitted within 4096 all the same.
    GLint driverLimit = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &driverLimit);
    // Strictly greater, or the equality below would not show that the probe lowers the driver's
    // limit.
    EXPECT_GT(driverLimit, largestTextureSide);
    EXPECT_EQ(caps.maxTextureSize, largestTextureSide);
    EXPECT_NE(caps.glActiveTextureARB, nullptr);
    EXPECT_NE(caps.glMultiTexCoord2fARB, nullptr);
    EXPECT_NE(caps.glMultiTexCoord2fvARB, nullptr);
}

TEST_F(QueryGlCaps, OneMissingEntryPointFailsTheWholeProbe) {
    const char* names[] = {"glActiveTextureARB",   "glClientActiveTextureARB",
                           "glMultiTexCoord1fARB", "glMultiTexCoord1fvARB",
                           "glMultiTexCoord2fARB", "glMultiTexCoord2fvARB",
                           "glMultiTexCoord3fARB", "glMultiTexCoord3fvARB"};
    for (const char* refused : names) {
        // A fresh record for each name, so that a pointer resolved in the previous pass cannot
        // hide one this pass failed to get.
        caps = GlCaps{};
        headless.refusedEntryPoint = refused;
        EXPECT_FALSE(probeCaps()) << refused;
        EXPECT_TRUE(caps.entryPointMissing) << refused;
        // Every name is still tried after a failure.
        const void* resolved[] = {reinterpret_cast<void*>(caps.glActiveTextureARB),
                                  reinterpret_cast<void*>(caps.glClientActiveTextureARB),
                                  reinterpret_cast<void*>(caps.glMultiTexCoord1fARB),
                                  reinterpret_cast<void*>(caps.glMultiTexCoord1fvARB),
                                  reinterpret_cast<void*>(caps.glMultiTexCoord2fARB),
                                  reinterpret_cast<void*>(caps.glMultiTexCoord2fvARB),
                                  reinterpret_cast<void*>(caps.glMultiTexCoord3fARB),
                                  reinterpret_cast<void*>(caps.glMultiTexCoord3fvARB)};
        // resolved lists the pointers in the order of names, so a new entry point must go into
        // both arrays at the same place and raise the bound of 8. Comparing names[i] with refused
        // by address works because refused is itself taken from names.
        for (size_t i = 0; i < 8; ++i) {
            EXPECT_EQ(resolved[i] == nullptr, names[i] == refused) << refused << " / " << names[i];
        }
    }
    // The next probe starts afresh and succeeds again.
    headless.refusedEntryPoint.clear();
    // caps is not reset here: entryPointMissing is still true from the last pass, and the probe
    // itself has to clear it.
    EXPECT_TRUE(probeCaps());
    EXPECT_FALSE(caps.entryPointMissing);
}

TEST_F(QueryGlCaps, WithoutMultitextureThereIsOneUnitAndNoEntryPoint) {
    headless.hiddenExtensions = {"GL_ARB_multitexture"};
    headless.refusedEntryPoint = "glActiveTextureARB";  // must not even be asked for
    // The test above shows that a refused name fails the probe when it is looked up, so success
    // here means the lookup was skipped along with the extension.
    EXPECT_TRUE(probeCaps());
    EXPECT_FALSE(caps.hasMultitexture);
    EXPECT_EQ(caps.maxTextureUnits, 1);
    EXPECT_EQ(caps.glActiveTextureARB, nullptr);
    EXPECT_EQ(caps.glMultiTexCoord2fARB, nullptr);
    EXPECT_TRUE(caps.hasTextureEnvDot3);
}

TEST_F(QueryGlCaps, EitherNameOfAnAliasSetsItsFlagAndFlagsAreNeverCleared) {
    // One name of each pair is hidden, which leaves the flag to the other name.
    headless.hiddenExtensions = {"GL_ARB_texture_cube_map", "GL_EXT_texture_edge_clamp"};
    ASSERT_TRUE(probeCaps());
    EXPECT_TRUE(caps.hasCubeMap);    // from GL_EXT_texture_cube_map
    EXPECT_TRUE(caps.hasEdgeClamp);  // from GL_SGIS_texture_edge_clamp
    EXPECT_GT(caps.maxCubeMapTextureSize, 1);

    // Now both cube map names are gone, and GL_EXT_bgra too. The flags still expected below can
    // only come from the first probe, since caps is kept between the two.
    headless.hiddenExtensions = {"GL_ARB_texture_cube_map", "GL_EXT_texture_cube_map",
                                 "GL_EXT_bgra"};
    headless.textureUnitCap = 2;
    ASSERT_TRUE(probeCaps());
    EXPECT_TRUE(caps.hasCubeMap);
    EXPECT_TRUE(caps.hasBgra);
    // Limits are read afresh at every probe.
    EXPECT_EQ(caps.maxTextureUnits, 2);
}
