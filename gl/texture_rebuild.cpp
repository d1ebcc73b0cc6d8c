/*
 * Gives a texture new mipmap levels made from its own level 0. rebuildMipmapLevels recovers filter
 * and wrap from GL, reads the base pixels into texture.image and hands them to Texture::upload,
 * which replaces the object only on success. The query helpers ask whatever is bound to
 * GL_TEXTURE_2D, so the bind must come before them.
 */
#include "gl/texture_rebuild.h"

#include <GL/gl.h>

#include "gl/pixel_store.h"

namespace {
GLint parameter(GLenum name) {
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
    return value;
}

GLint levelParameter(GLenum name) {
    GLint value = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, name, &value);
    return value;
}

// The bytes a texel of the internal format is read back in: 3, 4, or 0 for any other format.
int componentsOf(GLint internalFormat) {
    switch (internalFormat) {
        case GL_RGB:
        case GL_RGB8:
            return 3;
        case GL_RGBA:
        case GL_RGBA8:
            return 4;
        default:
            return 0;
    }
}
}  // namespace

bool rebuildMipmapLevels(Texture& texture, MipmapLevels levels, const GlCaps& caps,
                         LoadReport& report) {
    if (texture.name() == 0) {
        return false;
    }
    glBindTexture(GL_TEXTURE_2D, texture.name());
    // Compression stays Off: componentsOf gives 0 for a compressed internal format, so such a
    // texture never gets as far as the upload.
    TextureOptions options;
    options.levels = levels;
    switch (parameter(GL_TEXTURE_MIN_FILTER)) {
        case GL_LINEAR_MIPMAP_LINEAR:
            options.filter = TextureFilter::MipmapLinear;
            break;
        case GL_LINEAR_MIPMAP_NEAREST:
            options.filter = TextureFilter::MipmapNearest;
            break;
        default:
            return true;  // one level only: nothing to make again
    }
    options.wrap =
        parameter(GL_TEXTURE_WRAP_S) == GL_REPEAT ? TextureWrap::Repeat : TextureWrap::Clamp;
    Image& image = texture.image;
    image.components = componentsOf(levelParameter(GL_TEXTURE_INTERNAL_FORMAT));
    image.width = levelParameter(GL_TEXTURE_WIDTH);
    image.height = levelParameter(GL_TEXTURE_HEIGHT);
    image.bgrOrder = false;
    if (image.components == 0 || image.width <= 0 || image.height <= 0) {
        // The sides may already be set without pixels, so the half-filled image is cleared.
        image = Image{};
        return false;
    }
    image.pixels.resize(size_t(image.width) * size_t(image.height) * size_t(image.components));
    {
        // With an alignment of 4, a 2 x 2 RGB level would take 8 + 6 = 14 bytes and overrun the 12
        // allotted.
        const ScopedPixelAlignment rows(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, image.components == 4 ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE,
                      image.pixels.data());
    }
    const bool uploaded = texture.upload(options, caps, report);
    image.release();
    return uploaded;
}
