// The watch every GL test runs under: a GL error fails the test that made it, in the driver's
// words, and a test that provokes one on purpose can hold it instead.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdint>
#include <string>

#include "tests/support/gl_error_watch.h"
#include "tests/support/headless_gl.h"

namespace {

class GlErrorWatchTest : public HeadlessGlTest {};

// Pixels in a format that is no pixel format at all.
void uploadWithABadFormat() {
    const uint8_t texels[4 * 3] = {};
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, 2, 2, 0, GL_RGB8, GL_UNSIGNED_BYTE, texels);
    glDeleteTextures(1, &name);
}

TEST_F(GlErrorWatchTest, ATextureUploadWithABadFormatFailsTheTestWithTheDriversMessage) {
    // Mesa's own words name the error, the call and the format it refused.
    EXPECT_NONFATAL_FAILURE(uploadWithABadFormat(),
                            "OpenGL error: GL_INVALID_ENUM in glTexImage2D(incompatible format");
    // Synchronous output: the callback has run inside the call, and the driver's error flag is
    // the one it reported.
    EXPECT_EQ(glGetError(), GLenum(GL_INVALID_ENUM));
}

TEST_F(GlErrorWatchTest, EveryErrorOfATestFailsItNotOnlyTheFirst) {
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        uploadWithABadFormat();
        glEnable(GL_TEXTURE_ENV);
    }
    ASSERT_EQ(failures.size(), 2);
    EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find("glTexImage2D"),
              std::string::npos);
    EXPECT_NE(std::string(failures.GetTestPartResult(1).message()).find("glEnable"),
              std::string::npos);
    glGetError();
}

TEST_F(GlErrorWatchTest, ExpectedErrorsAreHeldInOrderAndTheWatchComesBackAfterwards) {
    {
        ExpectedGlErrors expected(headless);
        uploadWithABadFormat();
        glMatrixMode(GL_TEXTURE_2D);
        ASSERT_EQ(expected.messages.size(), 2u);
        EXPECT_NE(expected.messages[0].find("glTexImage2D"), std::string::npos)
            << expected.messages[0];
        EXPECT_NE(expected.messages[1].find("glMatrixMode"), std::string::npos)
            << expected.messages[1];
    }
    glGetError();
    EXPECT_NONFATAL_FAILURE(uploadWithABadFormat(), "GL_INVALID_ENUM in glTexImage2D");
}

// A context made current again (the shell's F1 rebuild makes a new one) is watched as well.
TEST_F(GlErrorWatchTest, AContextMadeAgainIsWatchedToo) {
    headless.closeContext();
    ASSERT_TRUE(openHeadlessContext(headless, 16, 16));
    EXPECT_NONFATAL_FAILURE(uploadWithABadFormat(), "GL_INVALID_ENUM in glTexImage2D");
}

}  // namespace
