// Texture loads and uploads on a headless llvmpipe context.

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include "gl/gl_caps.h"
#include "gl/texture.h"
#include "image/normal_map.h"
#include "platform/load_report.h"
#include "scene/dialog_report.h"
#include "tests/gl/texture_fixture.h"
#include "tests/image/image_files.h"
#include "tests/support/headless_gl.h"

namespace {
using Bytes = std::vector<uint8_t>;

Image colourImage(int width, int height, uint32_t seed) {
    Image image;
    image.width = width;
    image.height = height;
    image.components = 3;
    // Three bytes per pixel with no padding between rows, in red, green, blue order as the tests
    // below read them back.
    image.pixels = noiseBytes(size_t(width) * size_t(height) * 3, seed);
    return image;
}

// A 24-bit BMP of the image; returns its path.
std::string bmpOf(const Image& image, const std::string& name) {
    const std::string path = scratchPath(name);
    // A failed write marks the test as failed but still returns the path, since a fatal assertion
    // cannot be used in a function that returns a value.
    EXPECT_TRUE(writeBmp(image, path));
    return path;
}

// The whole viewport, texture coordinates 0 to 1 across it.
void drawTextureOverViewport() {
    // Corners at -1 and 1 cover the viewport only while the modelview and projection matrices are
    // the identity. Texture coordinate (0, 0) lies at the bottom left, where GL puts the first row
    // of an image.
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(-1, -1);
    glTexCoord2f(1, 0);
    glVertex2f(1, -1);
    glTexCoord2f(1, 1);
    glVertex2f(1, 1);
    glTexCoord2f(0, 1);
    glVertex2f(-1, 1);
    glEnd();
}

// Linear filtering, repeating wrap, no compression.
TextureOptions linearRepeat() {
    return TextureOptions{TextureWrap::Repeat, TextureFilter::Linear, TextureCompression::Off};
}

// A normal map of strength 1, linearly filtered, written nowhere.
NormalMapOptions normalMapOptions(MissingFile missing) {
    NormalMapOptions options;
    options.texture = linearRepeat();
    options.strength = 1.0f;
    options.missing = missing;
    return options;
}

// Reads level 0 of the bound texture. GL writes the whole level whatever the arguments say, so
// width and height must be the texture's real sides or the buffer is overrun. Pack alignment 1
// keeps rows tight and stays set afterwards.
Bytes texelsRgb(int width, int height) {
    Bytes texels(size_t(width) * size_t(height) * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
    return texels;
}

class TextureTest : public TextureGlTest {
  protected:
    // Receives what the loads of tests that do not look at reports have to say.
    RecordingReport report;
};

TEST_F(TextureTest, LoadFitsTheFileToPowerOfTwoSides) {
    const std::string path = bmpOf(colourImage(300, 200, 1), "fit.bmp");
    Texture texture;
    ASSERT_TRUE(texture.load(
        path, TextureOptions{TextureWrap::Repeat, TextureFilter::Linear, TextureCompression::Off},
        caps, report));
    EXPECT_NE(texture.name(), 0u);
    // The pixels are given up once GL has its copy, so a later upload needs an image assigned
    // again.
    EXPECT_TRUE(texture.image.empty());
    EXPECT_EQ(texture.fileName, path);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    // A load leaves its texture bound; the levelParameter queries here and in the other tests
    // depend on that.
    EXPECT_EQ(GLuint(bound), texture.name());
    // Sides go up to the next power of two, not to the nearest: 300 becomes 512 although 256 is
    // closer, and 200 becomes 256.
    EXPECT_EQ(levelParameter(0, GL_TEXTURE_WIDTH), 512);
    EXPECT_EQ(levelParameter(0, GL_TEXTURE_HEIGHT), 256);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(TextureTest, SetsWrapAndFilterForEveryChoice) {
    const std::string path = bmpOf(colourImage(8, 4, 2), "params.bmp");
    struct Case {
        TextureFilter filter;
        GLint mag, min;
        bool mipmaps;
    };
    // Magnification has no mipmap modes in GL, so both mipmap filters expect plain GL_LINEAR for
    // it and differ only in the minifying filter.
    const Case cases[] = {
        {TextureFilter::Nearest, GL_NEAREST, GL_NEAREST, false},
        {TextureFilter::Linear, GL_LINEAR, GL_LINEAR, false},
        {TextureFilter::MipmapNearest, GL_LINEAR, GL_LINEAR_MIPMAP_NEAREST, true},
        {TextureFilter::MipmapLinear, GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR, true},
    };
    struct Wrap {
        TextureWrap wrap;
        bool edgeClamp;
        GLint mode;
    };
    // Clamp has two outcomes: GL_CLAMP_TO_EDGE where the capability is present and the older
    // GL_CLAMP where it is not. Repeat does not depend on it.
    const Wrap wraps[] = {{TextureWrap::Repeat, true, GL_REPEAT},
                          {TextureWrap::Clamp, true, GL_CLAMP_TO_EDGE},
                          {TextureWrap::Clamp, false, GL_CLAMP}};
    // Kept aside because the loop overwrites caps.hasGenerateMipmap; reading the flag there would
    // give false from the second round on.
    const bool generateMipmap = caps.hasGenerateMipmap;
    for (const Case& c : cases) {
        for (const Wrap& w : wraps) {
            // Runs each filter and wrap once with the probed setting and once with generation off,
            // 4 x 3 x 2 = 24 loads. On a driver without the extension both rounds take the same
            // path.
            for (const bool generate : {generateMipmap, false}) {
                caps.hasEdgeClamp = w.edgeClamp;
                caps.hasGenerateMipmap = generate;
                Texture texture;
                ASSERT_TRUE(texture.load(
                    path, TextureOptions{w.wrap, c.filter, TextureCompression::Off}, caps, report));
                const std::string what = "filter " + std::to_string(int(c.filter)) + " wrap " +
                                         std::to_string(w.mode) +
                                         (generate ? " generated" : " built");
                EXPECT_EQ(textureParameter(GL_TEXTURE_WRAP_S), w.mode) << what;
                EXPECT_EQ(textureParameter(GL_TEXTURE_WRAP_T), w.mode) << what;
                EXPECT_EQ(textureParameter(GL_TEXTURE_MAG_FILTER), c.mag) << what;
                EXPECT_EQ(textureParameter(GL_TEXTURE_MIN_FILTER), c.min) << what;
                // The smallest level (1 x 1 of an 8 x 4 texture) exists only with mipmaps.
                EXPECT_EQ(levelParameter(3, GL_TEXTURE_WIDTH), c.mipmaps ? 1 : 0) << what;
                // Reading the error in every round ties it to the combination that raised it, as
                // GL would otherwise hold it until a later query.
                EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << what;
            }
        }
    }
}

TEST_F(TextureTest, UploadsBlueGreenRedPixelsWithAndWithoutBgra) {
    // 256 pixels wide: the rows need no padding, so the reader keeps the file's byte order.
    const Image picture = colourImage(256, 2, 3);
    const std::string path = bmpOf(picture, "bgr.bmp");
    // Guards the premise: 256 x 3 = 768 bytes is a multiple of 4, so the file's rows are already
    // aligned. If the reader returned red first, neither round would test the handling of
    // blue-green-red pixels.
    ASSERT_TRUE(readImageFile(path).bgrOrder);
    for (const bool bgra : {true, false}) {
        caps.hasBgra = bgra;
        Texture texture;
        ASSERT_TRUE(texture.load(
            path,
            TextureOptions{TextureWrap::Repeat, TextureFilter::Nearest, TextureCompression::Off},
            caps, report));
        // Both sides are powers of two and there is no compression, so the texels can be compared
        // byte for byte. The picture is held red first, so an exchange of red and blue on either
        // path shows up here.
        EXPECT_EQ(texelsRgb(256, 2), picture.pixels) << (bgra ? "GL_BGR" : "swapped");
    }
}

// A grey picture is a colour texture of one channel: it shows as grey where it replaces the
// colour and darkens by its grey where it modulates one. Taken as alpha it would show nothing
// in the first case and black in the second.
TEST_F(TextureTest, GreyImagesBecomeLuminanceTextures) {
    Image grey;
    grey.width = 4;
    grey.height = 2;
    grey.components = 1;
    grey.pixels = {0, 10, 20, 30, 40, 50, 60, 70};
    for (TextureCompression compression : {TextureCompression::Off, TextureCompression::On}) {
        Texture texture;
        texture.image = grey;
        ASSERT_TRUE(texture.upload(
            TextureOptions{TextureWrap::Clamp, TextureFilter::Nearest, compression}, caps, report));
        // The driver picks the actual format of a compressed texture, so only the channels it
        // holds are checked for both settings: some luminance and no alpha. The exact format and
        // texels are compared for the uncompressed one alone.
        EXPECT_GT(levelParameter(0, GL_TEXTURE_LUMINANCE_SIZE), 0);
        EXPECT_EQ(levelParameter(0, GL_TEXTURE_ALPHA_SIZE), 0);
        if (compression == TextureCompression::Off) {
            EXPECT_EQ(levelParameter(0, GL_TEXTURE_INTERNAL_FORMAT), GL_LUMINANCE8);
            Bytes luminance(8);
            // Rows of 4 bytes meet GL's default pack alignment of 4, so the 4 x 2 level fills
            // exactly these eight bytes.
            glGetTexImage(GL_TEXTURE_2D, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, luminance.data());
            EXPECT_EQ(luminance, grey.pixels);
        }
    }

    // 2 x 1 texels of 200 and 60, replacing and then modulating a colour of (1, 0.5, 0.25).
    Image pair;
    pair.width = 2;
    pair.height = 1;
    pair.components = 1;
    pair.pixels = {200, 60};
    Texture texture;
    texture.image = pair;
    ASSERT_TRUE(texture.upload(
        TextureOptions{TextureWrap::Clamp, TextureFilter::Nearest, TextureCompression::Off}, caps,
        report));
    glEnable(GL_TEXTURE_2D);
    using Rgba = std::array<uint8_t, 4>;
    for (GLint mode : {GL_REPLACE, GL_MODULATE}) {
        glClear(GL_COLOR_BUFFER_BIT);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, mode);
        glColor3f(1.0f, 0.5f, 0.25f);
        drawTextureOverViewport();
        glFinish();
        // The two points lie well inside the left and right halves, one texel each, away from the
        // edge between them where rounding could pick the other.
        const Rgba left = readPixel(16, 32);
        const Rgba right = readPixel(48, 32);
        if (mode == GL_REPLACE) {
            // GL_REPLACE ignores the colour set above and copies the luminance into red, green and
            // blue. A luminance texture has no alpha, so the 255 is the alpha of 1 that glColor3f
            // sets.
            EXPECT_EQ(left, (Rgba{200, 200, 200, 255}));
            EXPECT_EQ(right, (Rgba{60, 60, 60, 255}));
        } else {
            // Modulating multiplies each channel: 200 x (1, 0.5, 0.25) gives 200, 100, 50 and 60
            // gives 60, 30, 15. The tolerance of 1 allows for rounding in the product.
            EXPECT_NEAR(left[0], 200, 1);
            EXPECT_NEAR(left[1], 100, 1);
            EXPECT_NEAR(left[2], 50, 1);
            EXPECT_NEAR(right[0], 60, 1);
            EXPECT_NEAR(right[1], 30, 1);
            EXPECT_NEAR(right[2], 15, 1);
        }
    }
    // The loop ends on GL_MODULATE, which is GL's default mode, so only the colour and the enable
    // flag have to be put back.
    glColor3f(1.0f, 1.0f, 1.0f);
    glDisable(GL_TEXTURE_2D);
}

TEST_F(TextureTest, DrawsANarrowTextureTheRightWayUp) {
    // 2 x 2 colour texels: rows of 6 bytes, which the default unpack alignment would misread.
    Image image;
    image.width = 2;
    image.height = 2;
    image.components = 3;
    // Rows are stored bottom first, the order in which GL takes them. With an unpack alignment of
    // 4 the second row would be read from byte 8 instead of 6: its first texel would come out
    // white (255, 255, 255) instead of blue, and the read would run past the 12 bytes.
    image.pixels = {255, 0, 0,   0,   255, 0,   // bottom row: red, green
                    0,   0, 255, 255, 255, 0};  // top row: blue, yellow
    Texture texture;
    texture.image = image;
    ASSERT_TRUE(texture.upload(
        TextureOptions{TextureWrap::Clamp, TextureFilter::Nearest, TextureCompression::Off}, caps,
        report));
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    drawTextureOverViewport();
    glFinish();
    using Rgba = std::array<uint8_t, 4>;
    // Pixel rows count from the bottom too, so y 16 shows the first row of the image and y 48 the
    // second. A flipped upload would exchange the two pairs.
    EXPECT_EQ(readPixel(16, 16), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(readPixel(48, 16), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(readPixel(16, 48), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(readPixel(48, 48), (Rgba{255, 255, 0, 255}));
}

TEST_F(TextureTest, AReloadReplacesTheTextureObjectAndKeepsTheFileName) {
    const std::string path = bmpOf(colourImage(16, 16, 4), "reload.bmp");
    Texture texture;
    NormalMapOptions options;
    options.texture =
        TextureOptions{TextureWrap::Repeat, TextureFilter::MipmapLinear, TextureCompression::Off};
    options.strength = 1.0f;
    ASSERT_TRUE(texture.loadNormalMap(path, options, caps, report));
    const GLuint first = texture.name();
    // A texture created in between keeps the freed name from being handed out again at once.
    GLuint other = 0;
    glGenTextures(1, &other);
    glBindTexture(GL_TEXTURE_2D, other);
    options.strength = 2.0f;
    // The texture is handed its own fileName. If the parameter is a reference it names the very
    // member the load sets, so that member must not be cleared before the file has been opened.
    ASSERT_TRUE(texture.loadNormalMap(texture.fileName, options, caps, report));
    EXPECT_NE(texture.name(), first);
    // The old object must be deleted, not merely replaced, or each reload would leak one. This
    // check means something only because the new name was shown to differ from the first.
    EXPECT_FALSE(glIsTexture(first));
    EXPECT_TRUE(glIsTexture(texture.name()));
    EXPECT_EQ(texture.fileName, path);
    glDeleteTextures(1, &other);
}

TEST_F(TextureTest, MissingFilesAreReportedOnlyByLoad) {
    const std::string good = bmpOf(colourImage(4, 4, 5), "good.bmp");
    const std::string missing = scratchPath("missing.jpg");
    Texture texture;
    // A good load comes first so that the failing ones have a texture object and a file name to
    // preserve.
    ASSERT_TRUE(texture.load(good, linearRepeat(), caps, report));
    const GLuint name = texture.name();

    struct Case {
        const char* what;
        // A plain function pointer accepts only lambdas without captures, so the texture, path,
        // capabilities and report come in as parameters.
        bool (*attempt)(Texture&, const std::string&, const GlCaps&, LoadReport&);
        bool reported;
    };
    const Case cases[] = {
        {"loadSilently",
         [](Texture& t, const std::string& f, const GlCaps& caps, LoadReport& report) {
             return t.loadSilently(f, linearRepeat(), caps, report);
         },
         false},
        {"loadNormalMap unreported",
         [](Texture& t, const std::string& f, const GlCaps& caps, LoadReport& report) {
             return t.loadNormalMap(f, normalMapOptions(MissingFile::Silent), caps, report);
         },
         false},
        {"load",
         [](Texture& t, const std::string& f, const GlCaps& caps, LoadReport& report) {
             return t.load(f, linearRepeat(), caps, report);
         },
         true},
        {"loadNormalMap reported",
         [](Texture& t, const std::string& f, const GlCaps& caps, LoadReport& report) {
             return t.loadNormalMap(f, normalMapOptions(MissingFile::Report), caps, report);
         },
         true},
    };
    for (const Case& c : cases) {
        // Messages pile up in the headless platform, so they are cleared to count only those of
        // this attempt: one box where a report is due, none otherwise.
        headless.messages.clear();
        // The demo's own report, so that the box it shows is the one checked below.
        DialogReport boxes(headless);
        EXPECT_FALSE(c.attempt(texture, missing, caps, boxes)) << c.what;
        EXPECT_EQ(boxes.failed(), c.reported) << c.what;
        ASSERT_EQ(headless.messages.size(), c.reported ? 1u : 0u) << c.what;
        if (c.reported) {
            const RecordedMessage& box = headless.messages[0];
            EXPECT_EQ(box.caption, "Nenájdený súbor");
            // The text of the box is the bare path, exactly as it was passed in.
            EXPECT_EQ(box.text, missing);
            EXPECT_EQ(box.buttons, MessageButtons::Ok);
            EXPECT_EQ(box.owner, MessageOwner::Window);
        }
        // The old texture object survives a failed load.
        EXPECT_EQ(texture.name(), name) << c.what;
        EXPECT_TRUE(glIsTexture(name)) << c.what;
        EXPECT_EQ(texture.fileName, good) << c.what;
    }
}

TEST_F(TextureTest, NormalMapIsWrittenAtTheHeightMapsSizeFromItsRedChannel) {
    // A 24-bit height map 300 wide: rows need no padding, so it is held blue-green-red.
    Image heights = colourImage(300, 200, 6);
    const std::string path = bmpOf(heights, "heights.bmp");
    // 300 x 3 = 900 bytes is a multiple of 4, hence no padding. If this failed, the test would no
    // longer show that red is found in pixels held blue first.
    ASSERT_TRUE(readImageFile(path).bgrOrder);
    const std::string output = scratchPath("normals.bmp");
    Texture texture;
    NormalMapOptions options;
    options.texture =
        TextureOptions{TextureWrap::Repeat, TextureFilter::MipmapLinear, TextureCompression::Off};
    options.strength = 1.0f;
    options.outputFileName = output;
    ASSERT_TRUE(texture.loadNormalMap(path, options, caps, report));
    // The texture is enlarged to 512 while the file below keeps 300 x 200, so the map has to be
    // written before its sides are fitted.
    EXPECT_EQ(levelParameter(0, GL_TEXTURE_WIDTH), 512);

    const Image written = readImageFile(output);
    ASSERT_EQ(written.width, 300);
    ASSERT_EQ(written.height, 200);
    Image red;
    red.width = 300;
    red.height = 200;
    red.components = 1;
    // The source image is held red first, so every third byte from 0 is a red one. A loader that
    // took the first byte of the blue-first pixels would build its map from blue and fail the
    // comparison.
    for (size_t i = 0; i < heights.pixels.size(); i += 3) {
        red.pixels.push_back(heights.pixels[i]);
    }
    Image expected = makeNormalMap(red, 1.0f);
    Image actual = written;
    // The written map is also 300 wide and reads back blue first, while the expected one is red
    // first; the swap brings both into one order.
    swapRedBlue(actual);
    EXPECT_EQ(actual.pixels, expected.pixels);
}

TEST_F(TextureTest, UploadRefusesAnEmptyImage) {
    Texture texture;
    EXPECT_FALSE(texture.upload(
        TextureOptions{TextureWrap::Repeat, TextureFilter::Linear, TextureCompression::Off}, caps,
        report));
    // Name 0 is GL's value for no texture, so a refused upload must not have kept an object.
    EXPECT_EQ(texture.name(), 0u);
}

TEST_F(TextureTest, CompressesOnlyWhenAskedAndOffered) {
    const std::string path = bmpOf(colourImage(8, 8, 7), "compress.bmp");
    struct Case {
        bool compress, offered, compressed;
    };
    for (const Case c :
         {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        // Overrides the probed flag. The first case still needs a driver that really compresses,
        // as claiming support does not add it.
        caps.hasTextureCompression = c.offered;
        Texture texture;
        ASSERT_TRUE(texture.load(
            path,
            TextureOptions{TextureWrap::Repeat, TextureFilter::Linear,
                           (c.compress ? TextureCompression::On : TextureCompression::Off)},
            caps, report));
        const GLint internalFormat = levelParameter(0, GL_TEXTURE_INTERNAL_FORMAT);
        // GL_RGB8 stands for not compressed. What a driver chooses when it compresses is its own
        // affair, so any other format passes, and the message prints it in hexadecimal.
        EXPECT_EQ(internalFormat == GL_RGB8, !c.compressed)
            << c.compress << c.offered << " format 0x" << std::hex << internalFormat;
    }
}
}  // namespace
