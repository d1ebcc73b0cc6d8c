// Texture loads and uploads on a headless llvmpipe context.

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include "app/gl_caps.h"
#include "app/shell_state.h"
#include "image/normal_map.h"
#include "image/texture.h"
#include "tests/image/image_files.h"
#include "tests/image/texture_fixture.h"
#include "tests/support/headless_gl.h"

namespace {
using Bytes = std::vector<uint8_t>;

// The pixels are tightly packed, three bytes each with no row padding: 300 x 200 takes 180000
// bytes.
Image colourImage(int width, int height, uint32_t seed) {
    Image image;
    image.width = width;
    image.height = height;
    image.components = 3;
    image.pixels = noiseBytes(size_t(width) * size_t(height) * 3, seed);
    return image;
}

// A 24-bit BMP of the image; returns its path.
std::string bmpOf(const Image& image, const std::string& name) {
    const std::string path = scratchPath(name);
    // EXPECT rather than ASSERT, because ASSERT's bare return does not compile in a function that
    // returns a value. After a failed write the path is still returned, and the load that follows
    // fails too.
    EXPECT_TRUE(writeBmp(image, path));
    return path;
}

// Reads level 0 of whichever texture is bound, so call it right after a load, which leaves its
// texture bound. The sides must be those of the texture itself, since glGetTexImage takes no
// buffer size.
Bytes texelsRgb(int width, int height) {
    Bytes texels(size_t(width) * size_t(height) * 3);
    // With GL's default pack alignment of 4, rows whose length is not a multiple of 4 would be
    // padded and the read would run past the buffer: a 2-pixel row of 6 bytes would take 8.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
    return texels;
}

class TextureTest : public TextureGlTest {};

TEST_F(TextureTest, LoadFitsTheFileToPowerOfTwoSides) {
    const std::string path = bmpOf(colourImage(300, 200, 1), "fit.bmp");
    Texture texture;
    ASSERT_TRUE(texture.load(path, true, TextureFilter::Linear, false));
    EXPECT_NE(texture.textureName, 0u);
    // The pixels are dropped once they are in GL; only the texture object and the file name
    // remain.
    EXPECT_TRUE(texture.image.empty());
    EXPECT_EQ(texture.fileName, path);
    // The load must leave its texture bound: levelParameter below asks about the bound texture,
    // not about a name.
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(GLuint(bound), texture.textureName);
    // Sides grow to the next power of two rather than to the nearest: 300 becomes 512 although 256
    // is closer, and 200 becomes 256.
    EXPECT_EQ(levelParameter(0, GL_TEXTURE_WIDTH), 512);
    EXPECT_EQ(levelParameter(0, GL_TEXTURE_HEIGHT), 256);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(TextureTest, SetsWrapAndFilterForEveryChoice) {
    const std::string path = bmpOf(colourImage(8, 4, 2), "params.bmp");
    struct Case {
        TextureFilter filter;
        // GL has no mipmap modes for magnification, so both mipmap filters expect plain GL_LINEAR
        // there.
        GLint mag, min;
        // Tells whether levels above 0 should exist; GL reports a width of 0 for a level that was
        // never defined.
        bool mipmaps;
    };
    const Case cases[] = {
        {TextureFilter::Nearest, GL_NEAREST, GL_NEAREST, false},
        {TextureFilter::Linear, GL_LINEAR, GL_LINEAR, false},
        {TextureFilter::MipmapNearest, GL_LINEAR, GL_LINEAR_MIPMAP_NEAREST, true},
        {TextureFilter::MipmapLinear, GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR, true},
    };
    struct Wrap {
        // repeat is passed to load, while edgeClamp is put into glCaps. With repeat off, edgeClamp
        // decides between GL_CLAMP_TO_EDGE and the older GL_CLAMP.
        bool repeat, edgeClamp;
        GLint mode;
    };
    const Wrap wraps[] = {
        {true, true, GL_REPEAT}, {false, true, GL_CLAMP_TO_EDGE}, {false, false, GL_CLAMP}};
    // Kept before the loops because they overwrite the global flag; reading it inside would pick
    // up the false of the previous pass.
    const bool generateMipmap = glCaps.hasGenerateMipmap;
    for (const Case& c : cases) {
        for (const Wrap& w : wraps) {
            // Four filters, three wraps and two ways to make mipmaps give 24 loads. Where the
            // context cannot generate mipmaps, both passes run with false, so the test never turns
            // on a feature the context lacks.
            for (const bool generate : {generateMipmap, false}) {
                // The capabilities must be set before the load that consults them. They are not
                // restored here, as SetUp queries them again before the next test.
                glCaps.hasEdgeClamp = w.edgeClamp;
                glCaps.hasGenerateMipmap = generate;
                Texture texture;
                ASSERT_TRUE(texture.load(path, w.repeat, c.filter, false));
                const std::string what = "filter " + std::to_string(int(c.filter)) + " wrap " +
                                         std::to_string(w.mode) +
                                         (generate ? " generated" : " built");
                EXPECT_EQ(textureParameter(GL_TEXTURE_WRAP_S), w.mode) << what;
                EXPECT_EQ(textureParameter(GL_TEXTURE_WRAP_T), w.mode) << what;
                EXPECT_EQ(textureParameter(GL_TEXTURE_MAG_FILTER), c.mag) << what;
                EXPECT_EQ(textureParameter(GL_TEXTURE_MIN_FILTER), c.min) << what;
                // The smallest level (1 x 1 of an 8 x 4 texture) exists only with mipmaps.
                EXPECT_EQ(levelParameter(3, GL_TEXTURE_WIDTH), c.mipmaps ? 1 : 0) << what;
                EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << what;
            }
        }
    }
}

TEST_F(TextureTest, UploadsBlueGreenRedPixelsWithAndWithoutBgra) {
    // 256 pixels wide: the rows need no padding, so the reader keeps the file's byte order.
    const Image picture = colourImage(256, 2, 3);
    const std::string path = bmpOf(picture, "bgr.bmp");
    // Guards the premise: if the reader had already reordered the bytes to red first, both passes
    // below would succeed without testing the blue-first upload.
    ASSERT_TRUE(readImageFile(path).bgrOrder);
    for (const bool bgra : {true, false}) {
        glCaps.hasBgra = bgra;
        Texture texture;
        ASSERT_TRUE(texture.load(path, true, TextureFilter::Nearest, false));
        // Both sides are already powers of two, so nothing is resampled and the texels can be
        // compared byte for byte with the red-first source.
        EXPECT_EQ(texelsRgb(256, 2), picture.pixels) << (bgra ? "GL_BGR" : "swapped");
    }
}

TEST_F(TextureTest, GreyImagesBecomeAlphaTextures) {
    Image grey;
    grey.width = 4;
    grey.height = 2;
    grey.components = 1;
    grey.pixels = {0, 10, 20, 30, 40, 50, 60, 70};
    Texture texture;
    // upload works on whatever the image member holds, so a picture made in memory needs no file.
    texture.image = grey;
    ASSERT_TRUE(texture.upload(false, TextureFilter::Nearest, false));
    // Eight alpha bits and no red bits show that the single component went to alpha and not to
    // luminance or red.
    EXPECT_EQ(levelParameter(0, GL_TEXTURE_ALPHA_SIZE), 8);
    EXPECT_EQ(levelParameter(0, GL_TEXTURE_RED_SIZE), 0);
    Bytes alpha(8);
    // Rows of 4 one-byte texels already meet the default pack alignment of 4, so no glPixelStorei
    // call is needed here.
    glGetTexImage(GL_TEXTURE_2D, 0, GL_ALPHA, GL_UNSIGNED_BYTE, alpha.data());
    EXPECT_EQ(alpha, grey.pixels);
}

TEST_F(TextureTest, DrawsANarrowTextureTheRightWayUp) {
    // 2 x 2 colour texels: rows of 6 bytes, which the default unpack alignment would misread.
    Image image;
    image.width = 2;
    image.height = 2;
    image.components = 3;
    image.pixels = {255, 0, 0,   0,   255, 0,   // bottom row: red, green
                    0,   0, 255, 255, 255, 0};  // top row: blue, yellow
    Texture texture;
    texture.image = image;
    ASSERT_TRUE(texture.upload(false, TextureFilter::Nearest, false));
    glEnable(GL_TEXTURE_2D);
    // GL_REPLACE takes the texel's colour without mixing in the current colour. An RGB texture
    // carries no alpha, so the alpha stays that of the fragment.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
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
    glFinish();
    using Rgba = std::array<uint8_t, 4>;
    // Each probe falls in a different texel, with y counted upwards: (16, 16) is bottom left and
    // red, (16, 48) is top left and blue. Swapped rows would exchange red with blue and green with
    // yellow.
    EXPECT_EQ(readPixel(16, 16), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(readPixel(48, 16), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(readPixel(16, 48), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(readPixel(48, 48), (Rgba{255, 255, 0, 255}));
}

TEST_F(TextureTest, AReloadReplacesTheTextureObjectAndKeepsTheFileName) {
    const std::string path = bmpOf(colourImage(16, 16, 4), "reload.bmp");
    Texture texture;
    ASSERT_TRUE(
        texture.loadNormalMap(path, true, TextureFilter::MipmapLinear, false, 1.0f, "", true));
    const GLuint first = texture.textureName;
    // A texture created in between keeps the freed name from being handed out again at once.
    GLuint other = 0;
    glGenTextures(1, &other);
    glBindTexture(GL_TEXTURE_2D, other);
    // The path passed in is the texture's own fileName, as in a reload with a new strength, and
    // the check below expects that member to come through unchanged.
    ASSERT_TRUE(texture.loadNormalMap(texture.fileName, true, TextureFilter::MipmapLinear, false,
                                      2.0f, "", true));
    EXPECT_NE(texture.textureName, first);
    // The old object must be deleted, not merely forgotten, or each reload would leave one more
    // texture in the context.
    EXPECT_FALSE(glIsTexture(first));
    EXPECT_TRUE(glIsTexture(texture.textureName));
    EXPECT_EQ(texture.fileName, path);
    // This name belongs to the test and not to a Texture, so it is deleted by hand.
    glDeleteTextures(1, &other);
}

TEST_F(TextureTest, MissingFilesAreReportedOnlyByLoad) {
    const std::string good = bmpOf(colourImage(4, 4, 5), "good.bmp");
    const std::string missing = scratchPath("missing.jpg");
    Texture texture;
    // The texture starts out loaded, so that a failed attempt has a name, an object and a file
    // name to preserve.
    ASSERT_TRUE(texture.load(good, true, TextureFilter::Linear, false));
    const GLuint name = texture.textureName;

    struct Case {
        const char* what;
        // Lambdas without captures convert to this plain function pointer, so the texture and the
        // path come in as parameters.
        bool (*attempt)(Texture&, const std::string&);
        bool reported;
    };
    // For loadNormalMap the last argument decides whether a missing file is reported; load and
    // loadSilently have the choice built in.
    const Case cases[] = {
        {"loadSilently",
         [](Texture& t, const std::string& f) {
             return t.loadSilently(f, true, TextureFilter::Linear, false);
         },
         false},
        {"loadNormalMap unreported",
         [](Texture& t, const std::string& f) {
             return t.loadNormalMap(f, true, TextureFilter::Linear, false, 1.0f, "", false);
         },
         false},
        {"load",
         [](Texture& t, const std::string& f) {
             return t.load(f, true, TextureFilter::Linear, false);
         },
         true},
        {"loadNormalMap reported",
         [](Texture& t, const std::string& f) {
             return t.loadNormalMap(f, true, TextureFilter::Linear, false, 1.0f, "", true);
         },
         true},
    };
    for (const Case& c : cases) {
        // Both records are cleared for each case, otherwise the message and flag left by one
        // reported case would be counted in the next.
        headless.messages.clear();
        loadFailed = false;
        EXPECT_FALSE(c.attempt(texture, missing)) << c.what;
        EXPECT_EQ(loadFailed, c.reported) << c.what;
        // ASSERT, because messages[0] is read below and must exist.
        ASSERT_EQ(headless.messages.size(), c.reported ? 1u : 0u) << c.what;
        if (c.reported) {
            const RecordedMessage& box = headless.messages[0];
            EXPECT_EQ(box.caption, "Nenájdený súbor");
            EXPECT_EQ(box.text, missing);
            EXPECT_EQ(box.buttons, MessageButtons::Ok);
            EXPECT_EQ(box.owner, MessageOwner::Window);
        }
        // The old texture object survives a failed load.
        EXPECT_EQ(texture.textureName, name) << c.what;
        EXPECT_TRUE(glIsTexture(name)) << c.what;
        EXPECT_EQ(texture.fileName, good) << c.what;
    }
}

TEST_F(TextureTest, NormalMapIsWrittenAtTheHeightMapsSizeFromItsRedChannel) {
    // A 24-bit height map 300 wide: rows need no padding, so it is held blue-green-red.
    Image heights = colourImage(300, 200, 6);
    const std::string path = bmpOf(heights, "heights.bmp");
    ASSERT_TRUE(readImageFile(path).bgrOrder);
    const std::string output = scratchPath("normals.bmp");
    Texture texture;
    ASSERT_TRUE(
        texture.loadNormalMap(path, true, TextureFilter::MipmapLinear, false, 1.0f, output, true));
    // The texture is fitted to 512 while the file checked below keeps the height map's own 300 x
    // 200.
    EXPECT_EQ(levelParameter(0, GL_TEXTURE_WIDTH), 512);

    const Image written = readImageFile(output);
    ASSERT_EQ(written.width, 300);
    ASSERT_EQ(written.height, 200);
    Image red;
    red.width = 300;
    red.height = 200;
    red.components = 1;
    // colourImage lays pixels out red first, so every third byte from 0 is a red one: 180000 bytes
    // give 60000 heights.
    for (size_t i = 0; i < heights.pixels.size(); i += 3) {
        red.pixels.push_back(heights.pixels[i]);
    }
    Image expected = makeNormalMap(red, 1.0f);
    Image actual = written;
    // A written row of 900 bytes needs no padding, so the file is read back blue first, while
    // makeNormalMap gives red first. Without the swap the two could not be compared.
    swapRedBlue(actual);
    EXPECT_EQ(actual.pixels, expected.pixels);
}

TEST_F(TextureTest, UploadRefusesAnEmptyImage) {
    Texture texture;
    EXPECT_FALSE(texture.upload(true, TextureFilter::Linear, false));
    // The name stays 0, so a refused upload leaves no texture object behind.
    EXPECT_EQ(texture.textureName, 0u);
}

TEST_F(TextureTest, CompressesOnlyWhenAskedAndOffered) {
    const std::string path = bmpOf(colourImage(8, 8, 7), "compress.bmp");
    struct Case {
        bool compress, offered, compressed;
    };
    for (const Case c :
         {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        glCaps.hasTextureCompression = c.offered;
        Texture texture;
        ASSERT_TRUE(texture.load(path, true, TextureFilter::Linear, c.compress));
        const GLint internalFormat = levelParameter(0, GL_TEXTURE_INTERNAL_FORMAT);
        // An uncompressed upload must report exactly GL_RGB8. Which compressed format the driver
        // picks is left open, so the compressed case only requires something else.
        EXPECT_EQ(internalFormat == GL_RGB8, !c.compressed)
            << c.compress << c.offered << " format 0x" << std::hex << internalFormat;
    }
}
}  // namespace
