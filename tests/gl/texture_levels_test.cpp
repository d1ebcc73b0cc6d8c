// Mipmapped uploads with CPU-built levels against the driver's own generation on llvmpipe,
// and the start-up check that chooses between them.

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <string>

#include "gl/gl_caps.h"
#include "gl/texture.h"
#include "gl/texture_levels.h"
#include "image/mipmap_chain.h"
#include "platform/load_report.h"
#include "tests/gl/texture_fixture.h"
#include "tests/image/image_files.h"
#include "tests/support/gl_error_watch.h"

namespace {
using Bytes = std::vector<uint8_t>;

// The levels the driver generates itself from the image (GL_GENERATE_MIPMAP_SGIS).
std::vector<Bytes> driverLevels(const Image& image, GLint internalFormat, GLenum pixelFormat) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glHint(GL_GENERATE_MIPMAP_HINT_SGIS, GL_NICEST);
    glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP_SGIS, GL_TRUE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, image.width, image.height, 0, pixelFormat,
                 GL_UNSIGNED_BYTE, image.pixels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    std::vector<Bytes> levels = storedLevels();
    glDeleteTextures(1, &name);
    return levels;
}

// A chain that differs from the driver's in one texel of its last level.
std::vector<Image> chainWithOneWrongTexel(const Image& base) {
    std::vector<Image> levels = buildMipmapChain(base);
    if (!levels.empty()) {
        levels.back().pixels[0] ^= 1;
    }
    return levels;
}

TextureOptions mipmapped(TextureFilter filter, TextureCompression compression) {
    return TextureOptions{TextureWrap::Repeat, filter, compression};
}

class TextureLevelsTest : public TextureGlTest {
  protected:
    RecordingReport report;
};

TEST_F(TextureLevelsTest, TheStartUpCheckFindsTheCpuChainEqualToLlvmpipesGeneration) {
    ASSERT_TRUE(caps.hasGenerateMipmap);
    EXPECT_TRUE(caps.hasCpuMipmaps);
    EXPECT_TRUE(cpuMipmapsMatchDriver(buildMipmapChain));
    EXPECT_FALSE(cpuMipmapsMatchDriver(chainWithOneWrongTexel));
}

// GL keeps an error until it is read: two kinds left by calls before the check are neither
// blamed on it nor left behind for the next check to find.
TEST_F(TextureLevelsTest, TheStartUpCheckIsNotTurnedByErrorsEarlierCallsLeft) {
    {
        ExpectedGlErrors expected(headless);
        glEnable(GL_TEXTURE_ENV);                    // GL_INVALID_ENUM
        glTexCoordPointer(5, GL_FLOAT, 0, nullptr);  // GL_INVALID_VALUE
        ASSERT_EQ(expected.messages.size(), 2u);
    }
    EXPECT_TRUE(cpuMipmapsMatchDriver(buildMipmapChain));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(TextureLevelsTest, TheStartUpCheckLeavesTheBindingAndPixelStoreAsItFoundThem) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
    glPixelStorei(GL_PACK_ALIGNMENT, 8);
    cpuMipmapsMatchDriver(buildMipmapChain);
    GLint binding = 0, unpack = 0, pack = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &binding);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpack);
    glGetIntegerv(GL_PACK_ALIGNMENT, &pack);
    EXPECT_EQ(GLuint(binding), name);
    EXPECT_EQ(unpack, 2);
    EXPECT_EQ(pack, 8);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    glDeleteTextures(1, &name);
}

// Every level of an uploaded texture equals the driver's own generation from the same image:
// grey, colour and colour with alpha, in both channel orders, square and not, with sides of 1,
// and sides that are not powers of two (those keep the driver's generation).
TEST_F(TextureLevelsTest, EveryLevelEqualsTheDriversGeneration) {
    struct Size {
        int width, height;
        bool cpuBuilt;
    };
    const Size sizes[] = {{64, 64, true}, {256, 32, true}, {8, 128, true}, {1, 16, true},
                          {32, 1, true},  {2, 2, true},    {1, 1, true},   {7, 5, false},
                          {13, 6, false}, {6, 13, false},  {3, 3, false},  {100, 64, false}};
    struct Format {
        int components;
        bool bgrOrder;
        GLint internalFormat;
        GLenum pixelFormat;
    };
    const Format formats[] = {{1, false, GL_LUMINANCE8, GL_LUMINANCE},
                              {3, false, GL_RGB8, GL_RGB},
                              {3, true, GL_RGB8, GL_BGR_EXT},
                              {4, false, GL_RGBA8, GL_RGBA},
                              {4, true, GL_RGBA8, GL_BGRA_EXT}};
    ASSERT_TRUE(caps.hasCpuMipmaps && caps.hasBgra);
    uint32_t seed = 1;
    for (const Size& size : sizes) {
        for (const Format& format : formats) {
            for (TextureFilter filter :
                 {TextureFilter::MipmapNearest, TextureFilter::MipmapLinear}) {
                Image image = noiseImage(size.width, size.height, format.components, seed++);
                image.bgrOrder = format.bgrOrder;
                const std::string what =
                    std::to_string(size.width) + " x " + std::to_string(size.height) + " x " +
                    std::to_string(format.components) + (format.bgrOrder ? " bgr" : "") +
                    " filter " + std::to_string(int(filter));
                const std::vector<Bytes> expected =
                    driverLevels(image, format.internalFormat, format.pixelFormat);
                Texture texture;
                texture.image = image;
                ASSERT_TRUE(
                    texture.upload(mipmapped(filter, TextureCompression::Off), caps, report))
                    << what;
                EXPECT_EQ(textureParameter(GL_GENERATE_MIPMAP_SGIS), size.cpuBuilt ? 0 : 1) << what;
                EXPECT_EQ(levelParameter(0, GL_TEXTURE_INTERNAL_FORMAT), format.internalFormat)
                    << what;
                const std::vector<Bytes> stored = storedLevels();
                ASSERT_EQ(stored.size(), expected.size()) << what;
                for (size_t level = 0; level < stored.size(); ++level) {
                    EXPECT_EQ(stored[level], expected[level]) << what << " level " << level;
                }
                EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << what;
            }
        }
    }
}

// Where the check finds a difference, uploads keep the driver's generation, and without that
// extension the GLU chain, exactly as before.
TEST_F(TextureLevelsTest, ADifferenceFoundAtStartUpKeepsThePrescribedUpload) {
    caps.hasCpuMipmaps = cpuMipmapsMatchDriver(chainWithOneWrongTexel);
    ASSERT_FALSE(caps.hasCpuMipmaps);
    const Image image = noiseImage(32, 16, 3, 77);
    const std::vector<Bytes> expected = driverLevels(image, GL_RGB8, GL_RGB);
    Texture texture;
    texture.image = image;
    ASSERT_TRUE(texture.upload(mipmapped(TextureFilter::MipmapLinear, TextureCompression::Off),
                               caps, report));
    EXPECT_EQ(textureParameter(GL_GENERATE_MIPMAP_SGIS), 1);
    EXPECT_EQ(storedLevels(), expected);

    caps.hasGenerateMipmap = false;
    texture.image = image;
    ASSERT_TRUE(texture.upload(mipmapped(TextureFilter::MipmapLinear, TextureCompression::Off),
                               caps, report));
    EXPECT_EQ(textureParameter(GL_GENERATE_MIPMAP_SGIS), 0);
    EXPECT_EQ(storedLevels().size(), expected.size());  // the GLU chain
}

// Compressed uploads leave the levels to the driver, which compresses each one.
TEST_F(TextureLevelsTest, CompressedUploadsKeepTheDriversGeneration) {
    ASSERT_TRUE(caps.hasTextureCompression);
    Texture texture;
    texture.image = noiseImage(16, 16, 3, 5);
    ASSERT_TRUE(texture.upload(mipmapped(TextureFilter::MipmapLinear, TextureCompression::On), caps,
                               report));
    EXPECT_EQ(textureParameter(GL_GENERATE_MIPMAP_SGIS), 1);
}
}  // namespace
