// The globe's prepared pictures stored on the GL thread: a picture that was read and fitted
// but that GL refuses is said in GL's words alone, and a file that gave no picture as its load
// says it.

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <string>

#include "platform/load_report.h"
#include "scene/globe_pictures.h"
#include "tests/support/gl_error_watch.h"
#include "tests/support/headless_gl.h"

namespace {

class GlobePicturesTest : public HeadlessGlTest {
  protected:
    RecordingReport report;
};

TEST_F(GlobePicturesTest, APreparedPictureGlRefusesIsSaidOnceInGlsWords) {
    ASSERT_TRUE(probeCaps());
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    caps.maxTextureSize = 2 * largest;
    Image wide;
    wide.width = 2 * largest;
    wide.height = 1;
    wide.components = 3;
    wide.pixels.assign(size_t(wide.width) * 3, 100);
    PreparedFile file{preparePicture(std::move(wide), TextureOptions{}, caps), {}};
    ASSERT_FALSE(file.picture.image.empty());
    Texture texture;
    ExpectedGlErrors expected(headless);
    EXPECT_FALSE(texture.storePrepared(std::move(file.picture), file.problem, "Earth.jpg",
                                       TextureOptions{}, caps, report));
    EXPECT_FALSE(expected.messages.empty());
    ASSERT_EQ(report.messages.size(), 1u);
    EXPECT_EQ(report.messages[0].caption, "ERROR");
    EXPECT_EQ(report.messages[0].text, "OpenGL error GL_INVALID_VALUE in the upload of the " +
                                           std::to_string(2 * largest) + " x 1 texture Earth.jpg");
    EXPECT_TRUE(report.notes.empty());
    EXPECT_EQ(texture.name(), 0u);
}

TEST_F(GlobePicturesTest, AFileThatGaveNoPictureIsReportedMissing) {
    ASSERT_TRUE(probeCaps());
    Texture texture;
    EXPECT_FALSE(texture.storePrepared(PreparedPicture{}, ImageProblem{}, "Earth.jpg",
                                       TextureOptions{}, caps, report));
    ASSERT_EQ(report.messages.size(), 1u);
    EXPECT_EQ(report.messages[0].caption, "Nenájdený súbor");
    EXPECT_EQ(report.messages[0].text, "Earth.jpg");
}

}  // namespace
