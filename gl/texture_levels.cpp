#include "gl/texture_levels.h"

#include <GL/glext.h>

#include <cstdint>
#include <future>
#include <utility>

#include "gl/gl_errors.h"
#include "gl/pixel_store.h"
#include "image/mipmap_chain.h"

namespace {
// The rows of every level are tightly packed; levels narrower than four bytes need this.
GLint alignmentOf(const Image& level) {
    return (size_t(level.width) * size_t(level.components)) % 4 == 0 ? 4 : 1;
}

void storeLevel(int index, const Image& level, GLint internalFormat, GLenum pixelFormat) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignmentOf(level));
    glTexImage2D(GL_TEXTURE_2D, index, internalFormat, level.width, level.height, 0, pixelFormat,
                 GL_UNSIGNED_BYTE, level.pixels.data());
}

GLenum fourByteFormat(GLenum pixelFormat) {
    return pixelFormat == GL_BGR_EXT ? GLenum(GL_BGRA_EXT)
           : pixelFormat == GL_RGB   ? GLenum(GL_RGBA)
                                     : pixelFormat;
}

// Level 0 as it is stored: three-component texels widened to four bytes (which the driver
// stores without repacking) in wide, which it then refers to; any other image as it is.
const Image& storedBase(const Image& image, Image& wide) {
    if (image.components != 3) {
        return image;
    }
    wide = withFourByteTexels(image);
    return wide;
}

// The levels as levels first, first + 1, ...
void storeLevelsFrom(int first, const std::vector<Image>& levels, GLint internalFormat,
                     GLenum pixelFormat) {
    const GLenum format = fourByteFormat(pixelFormat);
    for (size_t index = 0; index < levels.size(); ++index) {
        storeLevel(first + int(index), levels[index], internalFormat, format);
    }
}

// Texels that vary in every bit, from a fixed seed, so that each rounding case occurs.
Image probeImage(int width, int height, int components, uint32_t seed) {
    Image image;
    image.width = width;
    image.height = height;
    image.components = components;
    image.pixels.resize(size_t(width) * size_t(height) * size_t(components));
    for (uint8_t& byte : image.pixels) {
        seed = seed * 1664525u + 1013904223u;
        byte = uint8_t(seed >> 24);
    }
    return image;
}

struct ProbeFormat {
    GLint internalFormat;
    GLenum pixelFormat;
    int components;
};

const ProbeFormat probeFormats[] = {
    {GL_LUMINANCE8, GL_LUMINANCE, 1}, {GL_RGB8, GL_RGB, 3}, {GL_RGBA8, GL_RGBA, 4}};

// Non-square, so that one side reaches 1 while the other still halves.
Image probeBase(const ProbeFormat& format) {
    return probeImage(16, 4, format.components, uint32_t(format.internalFormat));
}

// The driver's generation of one probe texture against the CPU chain, level by level, with
// both pixel-store alignments at 1 (cpuMipmapsMatchDriver sets them).
bool levelsMatch(const ProbeFormat& format, MipmapChainBuilder build) {
    const Image base = probeBase(format);
    const std::vector<Image> expected = build(base);
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP_SGIS, GL_TRUE);
    glTexImage2D(GL_TEXTURE_2D, 0, format.internalFormat, base.width, base.height, 0,
                 format.pixelFormat, GL_UNSIGNED_BYTE, base.pixels.data());
    bool same = expected.size() == 4;  // 8 x 2, 4 x 1, 2 x 1, 1 x 1
    for (size_t i = 0; same && i < expected.size(); ++i) {
        const Image& level = expected[i];
        std::vector<uint8_t> stored(level.pixels.size());
        glGetTexImage(GL_TEXTURE_2D, GLint(i + 1), format.pixelFormat, GL_UNSIGNED_BYTE,
                      stored.data());
        same = stored == level.pixels;
    }
    glDeleteTextures(1, &name);
    return same;
}
}  // namespace

bool cpuMipmapsMatchDriver(MipmapChainBuilder build) {
    // The answer ends with GL's error flags: an error an earlier call left there must not turn
    // the CPU-built levels off (and be kept so on disk).
    takeGlErrors();
    GLint binding = 0, hint = GL_DONT_CARE;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &binding);
    bool same = true;
    {
        const ScopedPixelAlignment readRows(GL_PACK_ALIGNMENT, 1);
        const ScopedPixelAlignment uploadRows(GL_UNPACK_ALIGNMENT, 1);
        glGetIntegerv(GL_GENERATE_MIPMAP_HINT_SGIS, &hint);
        glHint(GL_GENERATE_MIPMAP_HINT_SGIS, GL_NICEST);
        for (const ProbeFormat& format : probeFormats) {
            same = same && levelsMatch(format, build);
        }
        glHint(GL_GENERATE_MIPMAP_HINT_SGIS, GLenum(hint));
    }
    glBindTexture(GL_TEXTURE_2D, GLuint(binding));
    return same && takeGlErrors().empty();
}

uint64_t mipmapCheckDigest(MipmapChainBuilder build) {
    // FNV-1a over every probe's format and CPU-built levels.
    uint64_t digest = 14695981039346656037ull;
    const auto take = [&digest](uint8_t byte) { digest = (digest ^ byte) * 1099511628211ull; };
    for (const ProbeFormat& format : probeFormats) {
        take(uint8_t(format.components));
        for (const Image& level : build(probeBase(format))) {
            take(uint8_t(level.width));
            take(uint8_t(level.height));
            for (const uint8_t byte : level.pixels) {
                take(byte);
            }
        }
    }
    return digest;
}

bool canUploadWithLevels(const Image& image) {
    return !image.empty() && hasPowerOfTwoSides(image);
}

std::vector<Image> levelsToStore(const Image& image, NextLevel next) {
    Image wide;
    const Image& base = storedBase(image, wide);
    std::vector<Image> levels = buildLevelChain(base, next);
    // Level 0 in front: a widened copy moved there, an image as it is copied.
    levels.insert(levels.begin(), &base == &wide ? std::move(wide) : base);
    return levels;
}

void storeLevels(const std::vector<Image>& levels, GLint internalFormat, GLenum pixelFormat) {
    storeLevelsFrom(0, levels, internalFormat, pixelFormat);
}

void uploadWithLevels(const Image& image, GLint internalFormat, GLenum pixelFormat,
                      NextLevel next) {
    Image wide;
    const Image& base = storedBase(image, wide);
    const auto buildChain = [&base, next] { return buildLevelChain(base, next); };
    // A large picture's smaller levels are built on another thread while the driver copies
    // level 0 (which takes longer); a small one's are not worth a thread.
    constexpr size_t chainOnAThread = size_t(1) << 20;
    std::future<std::vector<Image>> chain;
    if (base.pixels.size() >= chainOnAThread) {
        chain = std::async(std::launch::async, buildChain);
    }
    storeLevel(0, base, internalFormat, fourByteFormat(pixelFormat));
    storeLevelsFrom(1, chain.valid() ? chain.get() : buildChain(), internalFormat, pixelFormat);
}
