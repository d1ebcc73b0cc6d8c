// GL's refusals where the program makes and fills GL objects: each is reported with what
// failed and GL's error, nothing is kept of what GL refused, and an error that an earlier call
// left is set aside and said as such instead of being blamed on the upload after it.

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <string>

#include "gl/gl_errors.h"
#include "gl/gl_program.h"
#include "gl/glsl_entry_points.h"
#include "gl/texture.h"
#include "platform/load_report.h"
#include "scene/dialog_report.h"
#include "tests/gl/texture_fixture.h"
#include "tests/image/image_files.h"
#include "tests/support/gl_error_watch.h"

namespace {

// Three tightly packed bytes per pixel, all 128. The sides are widened to size_t before
// multiplying, so the byte count is not worked out in int.
Image greyImage(int width, int height) {
    Image image;
    image.width = width;
    image.height = height;
    image.components = 3;
    image.pixels.assign(size_t(width) * size_t(height) * 3, 128);
    return image;
}

// Only the filter varies between the tests, because it decides whether an upload needs mipmap
// levels; wrap and compression stay fixed.
TextureOptions withFilter(TextureFilter filter) {
    return TextureOptions{TextureWrap::Repeat, filter, TextureCompression::Off};
}

class GlErrorsTest : public TextureGlTest {
  protected:
    // googletest builds a new fixture for each test, so this starts empty every time. Tests that
    // loop over several cases use a report of their own per case.
    RecordingReport report;
};

// llvmpipe takes no side longer than 16384; a caps record that lets one through reaches GL,
// which refuses it. Every way an upload stores its levels says so.
TEST_F(GlErrorsTest, AnUploadGlRefusesFailsNamingTheTextureAndKeepsThePreviousObject) {
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    ASSERT_LE(largest, 16384);
    // With the limit raised, the wide image is not shrunk first. For a driver limit of 16384 it
    // goes to GL as 32768 x 1, only 98304 bytes, and the expected message names that full size.
    caps.maxTextureSize = 2 * largest;
    // The loop overwrites this flag, so the probe's own answer is checked while it is still there.
    ASSERT_TRUE(caps.hasCpuMipmaps);
    const std::string side = std::to_string(2 * largest);
    const struct {
        const char* what;
        TextureFilter filter;
        bool cpuLevels;
    } uploads[] = {
        {"one level", TextureFilter::Linear, false},
        {"levels built on the CPU", TextureFilter::MipmapLinear, true},
        {"levels the driver generates", TextureFilter::MipmapLinear, false},
    };
    for (const auto& upload : uploads) {
        SCOPED_TRACE(upload.what);
        // For the mipmapped filter this picks who makes the levels: the CPU chain when true, the
        // driver when false.
        caps.hasCpuMipmaps = upload.cpuLevels;
        const TextureOptions options = withFilter(upload.filter);
        RecordingReport said;
        Texture texture;
        // A good upload comes first, so that there is a previous object for the refused one to
        // leave alone.
        ASSERT_TRUE(texture.store(greyImage(4, 4), "small.bmp", options, caps, said));
        const GLuint small = texture.name();
        // Created only after the good upload, so an error in that one still fails the test. It
        // goes out of scope with each pass, which gives the errors back to the watch.
        ExpectedGlErrors expected(headless);
        EXPECT_FALSE(texture.store(greyImage(2 * largest, 1), "wide.bmp", options, caps, said));
        // How many messages the driver sends is left open; only the first is pinned. The program's
        // own report, by contrast, must hold exactly one.
        ASSERT_FALSE(expected.messages.empty());
        EXPECT_NE(expected.messages[0].find("GL_INVALID_VALUE in glTexImage2D"), std::string::npos)
            << expected.messages[0];
        EXPECT_TRUE(said.failed());
        ASSERT_EQ(said.messages.size(), 1u);
        EXPECT_EQ(said.messages[0].caption, "ERROR");
        EXPECT_EQ(said.messages[0].text, "OpenGL error GL_INVALID_VALUE in the upload of the " +
                                             side +
                                             " x 1 texture "
                                             "wide.bmp");
        // Name, GL object and file name must all still be those of the small texture, and no
        // pixels of the refused image may be held.
        EXPECT_EQ(texture.name(), small);
        EXPECT_TRUE(glIsTexture(small));
        EXPECT_EQ(texture.fileName, "small.bmp");
        EXPECT_TRUE(texture.image.empty());
        // An error flag left set here would be met by the next upload and reported as an earlier
        // call's.
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "the upload left its error behind";
    }
}

// The file loads say GL's refusal in its own words, in one box: the file is there, so
// "Nenájdený súbor" would mislead.
TEST_F(GlErrorsTest, ALoadGlRefusesShowsOneBoxWithGlsWordsAndNoMissingFile) {
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    caps.maxTextureSize = 2 * largest;
    const std::string path = scratchPath("gl-refuses.bmp");
    ASSERT_TRUE(writeBmp(greyImage(2 * largest, 1), path));
    NormalMapOptions normalMap;
    normalMap.texture = withFilter(TextureFilter::Linear);
    // The three loads take different arguments, so each is wrapped to the same signature and held
    // to the same expectations.
    const struct {
        const char* what;
        std::function<bool(Texture&, LoadReport&)> load;
    } loads[] = {
        {"load",
         [&](Texture& t, LoadReport& r) {
             return t.load(path, withFilter(TextureFilter::Linear), caps, r);
         }},
        {"loadSilently",
         [&](Texture& t, LoadReport& r) {
             return t.loadSilently(path, withFilter(TextureFilter::Linear), caps, r);
         }},
        {"loadNormalMap",
         [&](Texture& t, LoadReport& r) { return t.loadNormalMap(path, normalMap, caps, r); }},
    };
    for (const auto& load : loads) {
        SCOPED_TRACE(load.what);
        // The dialogs end up in headless.messages, which outlives a pass. Without this the count
        // of one box would fail from the second load on.
        headless.messages.clear();
        DialogReport boxes(headless);
        Texture texture;
        ExpectedGlErrors expected(headless);
        EXPECT_FALSE(load.load(texture, boxes));
        // Exactly one, since all three loads use the linear filter and store a single level.
        EXPECT_EQ(expected.messages.size(), 1u);
        EXPECT_TRUE(boxes.failed());
        ASSERT_EQ(headless.messages.size(), 1u);
        EXPECT_EQ(headless.messages[0].caption, "ERROR");
        EXPECT_EQ(headless.messages[0].text, "OpenGL error GL_INVALID_VALUE in the upload of the " +
                                                 std::to_string(2 * largest) + " x 1 texture " +
                                                 path);
        // This texture held nothing before the load, so it must still have no name afterwards.
        EXPECT_EQ(texture.name(), 0u);
    }
}

TEST_F(GlErrorsTest, AnErrorAnEarlierCallLeftIsSaidApartAndNotBlamedOnTheUpload) {
    {
        // Holding the message does not read GL's error flag, so the flag is still set when the
        // upload starts. The scope ends before the upload, so an error of the upload's own would
        // fail the test.
        ExpectedGlErrors expected(headless);
        glEnable(GL_TEXTURE_ENV);
        ASSERT_EQ(expected.messages.size(), 1u);
    }
    Texture texture;
    ASSERT_TRUE(texture.store(greyImage(4, 4), "after.bmp", withFilter(TextureFilter::Nearest),
                              caps, report));
    EXPECT_FALSE(report.failed());
    EXPECT_TRUE(report.messages.empty());
    // The stale error goes to the notes, not the messages, and does not mark the load as failed.
    ASSERT_EQ(report.notes.size(), 1u);
    EXPECT_EQ(report.notes[0],
              "OpenGL error GL_INVALID_ENUM left by a call before the upload of the 4 x 4 texture "
              "after.bmp");
}

TEST(GlErrorNames, TheCoreCodesByNameAndOthersInHex) {
    EXPECT_EQ(glErrorName(GL_INVALID_ENUM), "GL_INVALID_ENUM");
    EXPECT_EQ(glErrorName(GL_INVALID_VALUE), "GL_INVALID_VALUE");
    EXPECT_EQ(glErrorName(GL_INVALID_OPERATION), "GL_INVALID_OPERATION");
    EXPECT_EQ(glErrorName(GL_STACK_OVERFLOW), "GL_STACK_OVERFLOW");
    EXPECT_EQ(glErrorName(GL_STACK_UNDERFLOW), "GL_STACK_UNDERFLOW");
    EXPECT_EQ(glErrorName(GL_OUT_OF_MEMORY), "GL_OUT_OF_MEMORY");
    // A code outside the names above is given as a bare number here; one that glErrorName has no
    // name for comes back as 0x and its hex digits.
    EXPECT_EQ(glErrorName(0x0506), "GL_INVALID_FRAMEBUFFER_OPERATION");
    EXPECT_EQ(glErrorName(0x8031), "0x8031");
}

// Every GL error flag that is set is read, each named once.
TEST_F(GlErrorsTest, TakingTheErrorsReadsEveryFlagGlHolds) {
    // Shows that nothing is pending, so what is taken later comes from the calls below.
    EXPECT_EQ(takeGlErrors(), "");
    {
        ExpectedGlErrors expected(headless);
        // GL keeps a flag until it is read, so the repeated call sets nothing new, although the
        // driver sends a message for each of the three calls.
        glEnable(GL_TEXTURE_ENV);
        glEnable(GL_TEXTURE_ENV);
        glLineWidth(-1.0f);
        EXPECT_EQ(expected.messages.size(), 3u);
    }
    const std::string taken = takeGlErrors();
    // Only the start of the text is pinned: whether GL_INVALID_VALUE follows depends on how many
    // flags the driver keeps.
    EXPECT_EQ(taken.find("GL_INVALID_ENUM"), 0u) << taken;
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// A program one of whose calls GL refuses (a name GL keeps for its own attributes) fails with a
// warning that names it.
TEST_F(GlErrorsTest, AProgramGlRefusesFailsWithAWarningNamingIt) {
    GlslEntryPoints glsl;
    ASSERT_TRUE(loadGlslEntryPoints(headless, glsl));
    ProgramSources sources;
    sources.stages = {
        {GL_VERTEX_SHADER, "plain.vert",
         "#version 120\nattribute vec4 position;\nvoid main() { gl_Position = position; }\n"},
        {GL_FRAGMENT_SHADER, "plain.frag",
         "#version 120\nvoid main() { gl_FragColor = vec4(1.0); }\n"}};
    sources.attributes = {"position"};
    GlProgram program;
    // The same sources build with position alone, so the failure further down can only come from
    // the added attribute.
    ASSERT_TRUE(buildProgram(glsl, sources, program, report));
    EXPECT_NE(program.name(), 0u);
    EXPECT_TRUE(report.messages.empty());
    EXPECT_TRUE(report.notes.empty());

    // Names starting with gl_ are reserved, and glBindAttribLocation answers one with
    // GL_INVALID_OPERATION.
    sources.attributes = {"position", "gl_Vertex"};
    ExpectedGlErrors expected(headless);
    EXPECT_FALSE(buildProgram(glsl, sources, program, report));
    ASSERT_EQ(expected.messages.size(), 1u);
    EXPECT_NE(expected.messages[0].find("glBindAttribLocation"), std::string::npos)
        << expected.messages[0];
    // The program built above is not kept: unlike a refused texture store, a refused build leaves
    // the object without a name.
    EXPECT_EQ(program.name(), 0u);
    ASSERT_EQ(report.messages.size(), 1u);
    EXPECT_EQ(report.messages[0].caption, "ERROR");
    EXPECT_EQ(report.messages[0].text,
              "OpenGL error GL_INVALID_OPERATION in the program of plain.vert plain.frag");
    // The refusal is shown as a message but does not count as a failure of the report, whereas a
    // refused texture upload does.
    EXPECT_FALSE(report.failed());
}

}  // namespace
