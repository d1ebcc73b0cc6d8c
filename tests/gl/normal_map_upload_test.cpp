// Normal maps uploaded with renormalised levels, and the switch between those and the averaged
// levels made at run time from the texture's own level 0: level 0 is never touched, the
// renormalised levels are the CPU chain's wherever the averaged ones would come from, and
// switching back gives today's levels byte for byte.

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>

#include "gl/texture.h"
#include "gl/texture_rebuild.h"
#include "image/mipmap_chain.h"
#include "image/normal_map.h"
#include "image/normal_map_levels.h"
#include "platform/load_report.h"
#include "tests/gl/texture_fixture.h"
#include "tests/image/image_files.h"

namespace {
using Bytes = std::vector<uint8_t>;

std::vector<Bytes> uploaded(const Image& image, MipmapLevels levels, const GlCaps& caps,
                            Texture& texture) {
    RecordingReport report;
    texture.image = image;
    TextureOptions options;
    options.levels = levels;
    EXPECT_TRUE(texture.upload(options, caps, report));
    return storedLevels();
}

// The CPU chain of the image as the driver stores it: four bytes a texel.
std::vector<Bytes> cpuLevels(const Image& image, std::vector<Image> (*build)(const Image&)) {
    Image base = withFourByteTexels(image);
    if (base.bgrOrder) {
        swapRedBlue(base);
    }
    std::vector<Bytes> levels = {base.pixels};
    for (const Image& level : build(base)) {
        levels.push_back(level.pixels);
    }
    return levels;
}

double worstLength(const Bytes& rgba) {
    double worst = 0.0;
    for (size_t i = 0; i < rgba.size(); i += 4) {
        worst = std::max(worst, std::fabs(encodedLength(&rgba[i]) - 1.0));
    }
    return worst;
}

class NormalMapUploadTest : public TextureGlTest {
  protected:
    RecordingReport report;
};

// However the driver would make the averaged levels (the CPU chain, its own generation or GLU),
// the renormalised ones are built on the CPU, and level 0 is the image as it was.
TEST_F(NormalMapUploadTest, RenormalisedLevelsAreBuiltOnTheCpuAndLeaveLevelZero) {
    for (int path = 0; path < 3; ++path) {
        GlCaps driver = caps;
        driver.hasCpuMipmaps = path == 0;
        driver.hasGenerateMipmap = path != 2;
        for (const bool bgr : {false, true}) {
            Image image = carvedNormalMap(64, 32, 11);
            image.bgrOrder = bgr;
            Texture texture;
            const std::vector<Bytes> stored =
                uploaded(image, MipmapLevels::RenormalisedNormals, driver, texture);
            const std::vector<Bytes> expected = cpuLevels(image, buildNormalMapChain);
            ASSERT_EQ(stored.size(), expected.size()) << path;
            EXPECT_EQ(stored[0], expected[0]) << "level 0, path " << path;
            for (size_t level = 1; level < stored.size(); ++level) {
                EXPECT_EQ(stored[level], expected[level]) << "level " << level;
                EXPECT_LE(worstLength(stored[level]), 1.0 / 127.5) << "level " << level;
            }
            EXPECT_EQ(textureParameter(GL_GENERATE_MIPMAP_SGIS), 0);
        }
    }
}

// The switch at run time: from level 0 read back, the other levels, then today's again.
TEST_F(NormalMapUploadTest, SwitchingTheLevelsAndBackGivesTodaysLevelsByteForByte) {
    for (const int components : {3, 4}) {
        Image image = components == 3 ? carvedNormalMap(32, 64, 11) : noiseImage(32, 64, 4, 3);
        Texture texture;
        const std::vector<Bytes> today = uploaded(image, MipmapLevels::Averaged, caps, texture);
        EXPECT_EQ(today, cpuLevels(image, buildMipmapChain));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);

        ASSERT_TRUE(rebuildMipmapLevels(texture, MipmapLevels::RenormalisedNormals, caps, report));
        EXPECT_EQ(storedLevels(), cpuLevels(image, buildNormalMapChain)) << components;
        EXPECT_EQ(levelParameter(0, GL_TEXTURE_INTERNAL_FORMAT),
                  components == 3 ? GL_RGB8 : GL_RGBA8);
        // Its own wrap and filter.
        EXPECT_EQ(textureParameter(GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
        EXPECT_EQ(textureParameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_NEAREST);

        ASSERT_TRUE(rebuildMipmapLevels(texture, MipmapLevels::Averaged, caps, report));
        EXPECT_EQ(storedLevels(), today) << components;
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
}

TEST_F(NormalMapUploadTest, ATextureWithoutLevelsOrVectorsIsLeftAsItIs) {
    Texture plain;
    plain.image = carvedNormalMap(16, 16, 11);
    TextureOptions linear;
    linear.filter = TextureFilter::Linear;
    ASSERT_TRUE(plain.upload(linear, caps, report));
    const GLuint name = plain.name();
    EXPECT_TRUE(rebuildMipmapLevels(plain, MipmapLevels::RenormalisedNormals, caps, report));
    EXPECT_EQ(plain.name(), name) << "nothing to make again";

    Texture grey;
    grey.image = noiseImage(16, 16, 1, 4);
    ASSERT_TRUE(grey.upload(TextureOptions{}, caps, report));
    const GLuint greyName = grey.name();
    EXPECT_FALSE(rebuildMipmapLevels(grey, MipmapLevels::RenormalisedNormals, caps, report));
    EXPECT_EQ(grey.name(), greyName);
    EXPECT_TRUE(grey.image.empty());

    Texture none;
    EXPECT_FALSE(rebuildMipmapLevels(none, MipmapLevels::RenormalisedNormals, caps, report));
}

}  // namespace
