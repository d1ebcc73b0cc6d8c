/*
 * Turns image files into OpenGL 2D textures; a GL context has to be current for uploads and for
 * destruction. The plain loaders share loadImage, the normal-map loader first makes its picture
 * from a height image, and both paths end in finishLoad, which fits the sides, uploads and drops
 * the pixels. Texture::image is thus only a staging buffer during a load. A failed read or fit
 * returns false with the earlier GL texture and fileName still in place.
 */
#include "image/texture.h"

#include <GL/glext.h>
#include <GL/glu.h>

#include "app/gl_caps.h"
#include "app/shell_state.h"
#include "image/normal_map.h"
#include "image/resample.h"
#include "image/texture_levels.h"
#include "platform/platform.h"

namespace {
// Caption of the missing-file report, the same in both interface languages.
constexpr const char* missingFileCaption = "Nenájdený súbor";

void reportMissingFile(const std::string& fileName) {
    platform().messageBox(missingFileCaption, fileName, MessageButtons::Ok, MessageIcon::None,
                          MessageOwner::Window);
    loadFailed = true;
}

bool usesMipmaps(TextureFilter filter) {
    return filter == TextureFilter::MipmapNearest || filter == TextureFilter::MipmapLinear;
}

GLint minificationFilter(TextureFilter filter) {
    switch (filter) {
        case TextureFilter::Nearest:
            return GL_NEAREST;
        case TextureFilter::Linear:
            return GL_LINEAR;
        case TextureFilter::MipmapNearest:
            // Linear within a level, but from the single nearest level; only MipmapLinear also
            // blends between two.
            return GL_LINEAR_MIPMAP_NEAREST;
        case TextureFilter::MipmapLinear:
            break;
    }
    return GL_LINEAR_MIPMAP_LINEAR;
}

struct UploadFormat {
    GLenum pixelFormat = GL_RGB;
    GLint internalFormat = GL_RGB8;
};

// Only called with 1, 3 or 4 components; bgrOrder must already be cleared where the
// implementation cannot take blue-green-red pixels.
UploadFormat uploadFormat(const Image& image, bool compress) {
    const bool compressed = compress && glCaps.hasTextureCompression;
    switch (image.components) {
        case 1:
            return {GL_ALPHA, compressed ? GL_COMPRESSED_ALPHA_ARB : GL_ALPHA8};
        case 4:
            return {GLenum(image.bgrOrder ? GL_BGRA_EXT : GL_RGBA),
                    compressed ? GL_COMPRESSED_RGBA_ARB : GL_RGBA8};
        default:
            return {GLenum(image.bgrOrder ? GL_BGR_EXT : GL_RGB),
                    compressed ? GL_COMPRESSED_RGB_ARB : GL_RGB8};
    }
}

// Rows of an Image are tightly packed; the default alignment of 4 only fits rows whose byte
// length is a multiple of 4, which narrow textures do not have.
GLint unpackAlignment(const Image& image) {
    // A width of 2 with 3 channels makes 6-byte rows: at alignment 4 GL would step 8 bytes per row
    // and skew the picture, so 1 is used.
    return (size_t(image.width) * size_t(image.components)) % 4 == 0 ? 4 : 1;
}
}  // namespace

Texture::~Texture() {
    // GL ignores the name 0, so a texture that was never uploaded needs no test.
    glDeleteTextures(1, &textureName);
}

bool Texture::upload(bool repeat, TextureFilter filter, bool compress) {
    if (image.empty() ||
        (image.components != 1 && image.components != 3 && image.components != 4)) {
        return false;
    }
    // The old texture goes only once the new image has passed the test above, so a refused image
    // leaves it usable.
    if (textureName != 0) {
        glDeleteTextures(1, &textureName);
        textureName = 0;
    }
    glGenTextures(1, &textureName);
    glBindTexture(GL_TEXTURE_2D, textureName);

    // GL_CLAMP lets linear filtering mix in the border colour at the edges, so it is only the
    // fallback where edge clamping is missing.
    const GLint wrap = repeat ? GL_REPEAT : glCaps.hasEdgeClamp ? GL_CLAMP_TO_EDGE : GL_CLAMP;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (filter == TextureFilter::Nearest) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minificationFilter(filter));

    // Must precede uploadFormat, which chooses the pixel format from bgrOrder. It works on image
    // itself, not on a copy.
    if (image.bgrOrder && !glCaps.hasBgra) {
        swapRedBlue(image);
    }
    const UploadFormat format = uploadFormat(image, compress);
    // Alignment is context-wide state, so the old value is put back after the upload for other
    // code.
    GLint previousAlignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &previousAlignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment(image));
    const bool compressed = compress && glCaps.hasTextureCompression;
    // Mipmap levels come from uploadWithLevels for uncompressed images it accepts, from GLU when
    // the driver cannot generate them, and otherwise from the driver. A compressed mipmapped
    // texture with hasGenerateMipmap set takes the last branch, as do the filters without mipmaps,
    // which upload level 0 alone.
    if (usesMipmaps(filter) && glCaps.hasGenerateMipmap && glCaps.hasCpuMipmaps && !compressed &&
        canUploadWithLevels(image)) {
        uploadWithLevels(image, format.internalFormat, format.pixelFormat);
    } else if (usesMipmaps(filter) && !glCaps.hasGenerateMipmap) {
        gluBuild2DMipmaps(GL_TEXTURE_2D, format.internalFormat, image.width, image.height,
                          format.pixelFormat, GL_UNSIGNED_BYTE, image.pixels.data());
    } else {
        if (usesMipmaps(filter)) {
            glHint(GL_GENERATE_MIPMAP_HINT_SGIS, GL_NICEST);
            // Has to be set before glTexImage2D, since uploading level 0 is what triggers the
            // generation.
            glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP_SGIS, GL_TRUE);
        }
        glTexImage2D(GL_TEXTURE_2D, 0, format.internalFormat, image.width, image.height, 0,
                     format.pixelFormat, GL_UNSIGNED_BYTE, image.pixels.data());
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, previousAlignment);
    return true;
}

namespace {
// The steps every loader shares once it holds an image: fit, upload, remember, drop.
bool finishLoad(Texture& texture, const std::string& fileName, bool repeat, TextureFilter filter,
                bool compress) {
    // The short circuit matters: if fitting fails, upload is not reached and the previous texture
    // survives.
    const bool uploaded = fitTextureSize(texture.image) && texture.upload(repeat, filter, compress);
    // Dropped on success and failure alike; GL has copied the pixels once its upload call returns.
    texture.image.release();
    if (!uploaded) {
        return false;
    }
    // A reload passes the texture's own fileName; that string simply stays.
    if (&fileName != &texture.fileName) {
        texture.fileName = fileName;
    }
    return true;
}

bool loadImage(Texture& texture, const std::string& fileName, bool repeat, TextureFilter filter,
               bool compress, bool reportMissing) {
    // Freed before reading, so that old and new pixels are not held together.
    texture.image.release();
    texture.image = readImageFile(fileName);
    if (texture.image.empty()) {
        if (reportMissing) {
            reportMissingFile(fileName);
        }
        return false;
    }
    return finishLoad(texture, fileName, repeat, filter, compress);
}
}  // namespace

bool Texture::load(const std::string& fileName, bool repeat, TextureFilter filter, bool compress) {
    return loadImage(*this, fileName, repeat, filter, compress, true);
}

bool Texture::loadSilently(const std::string& fileName, bool repeat, TextureFilter filter,
                           bool compress) {
    return loadImage(*this, fileName, repeat, filter, compress, false);
}

bool Texture::loadNormalMap(const std::string& fileName, bool repeat, TextureFilter filter,
                            bool compress, float strength, const std::string& outputFileName,
                            bool reportMissing) {
    image.release();
    Image heights = readImageFile(fileName);
    if (heights.empty()) {
        if (reportMissing) {
            reportMissingFile(fileName);
        }
        return false;
    }
    swapRedBlue(heights);  // the height is read from the first channel, which must be red
    image = makeNormalMap(heights, strength);
    heights.release();
    if (image.empty()) {
        return false;
    }
    // Written before finishLoad, so the file gets the map at the size it was made, not the fitted
    // one.
    if (!outputFileName.empty()) {
        writeBmp(image, outputFileName);  // a map that cannot be written does not stop the load
    }
    // The name remembered is that of the height image, not outputFileName.
    return finishLoad(*this, fileName, repeat, filter, compress);
}
