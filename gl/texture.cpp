#include "gl/texture.h"

#include <GL/glext.h>
#include <GL/glu.h>

#include "gl/gl_errors.h"
#include "gl/pixel_store.h"
#include "gl/texture_levels.h"
#include "image/normal_map.h"
#include "image/normal_map_levels.h"
#include "image/resample.h"

namespace {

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
// implementation cannot take blue-green-red pixels. One channel is a grey picture, so it goes up
// as luminance: grey in every colour channel, alpha 1. (Taken as alpha it would show nothing
// where the texture replaces the colour and turn black wherever it multiplies one.)
UploadFormat uploadFormat(const Image& image, TextureCompression compression, const GlCaps& caps) {
    const bool compressed = compression == TextureCompression::On && caps.hasTextureCompression;
    switch (image.components) {
        case 1:
            return {GL_LUMINANCE, compressed ? GL_COMPRESSED_LUMINANCE_ARB : GL_LUMINANCE8};
        case 4:
            return {GLenum(image.bgrOrder ? GL_BGRA_EXT : GL_RGBA),
                    compressed ? GL_COMPRESSED_RGBA_ARB : GL_RGBA8};
        default:
            return {GLenum(image.bgrOrder ? GL_BGR_EXT : GL_RGB),
                    compressed ? GL_COMPRESSED_RGB_ARB : GL_RGB8};
    }
}

// Whether the upload stores levels built on the CPU: mipmaps wanted, sides that halve exactly,
// and either renormalised levels, which only the CPU makes, or the driver's generation found
// equal to the CPU chain and no compression.
bool storesCpuLevels(const Image& image, const TextureOptions& options, const GlCaps& caps) {
    const bool compressed =
        options.compression == TextureCompression::On && caps.hasTextureCompression;
    const bool renormalised = options.levels == MipmapLevels::RenormalisedNormals;
    return usesMipmaps(options.filter) && canUploadWithLevels(image) &&
           (renormalised || (caps.hasGenerateMipmap && caps.hasCpuMipmaps && !compressed));
}

// How each CPU-built level is made from the one before.
NextLevel levelMaker(const TextureOptions& options) {
    return options.levels == MipmapLevels::RenormalisedNormals ? nextNormalMapLevel
                                                               : nextMipmapLevel;
}

bool uploadableComponents(const Image& image) {
    return image.components == 1 || image.components == 3 || image.components == 4;
}

// Rows of an Image are tightly packed; the default alignment of 4 only fits rows whose byte
// length is a multiple of 4, which narrow textures do not have.
GLint unpackAlignment(const Image& image) {
    return (size_t(image.width) * size_t(image.components)) % 4 == 0 ? 4 : 1;
}
}  // namespace

bool Texture::upload(const TextureOptions& options, const GlCaps& caps, LoadReport& report) {
    return uploadImage(fileName, options, caps, {}, report) == Stored::Yes;
}

Texture::Stored Texture::uploadImage(const std::string& name, const TextureOptions& options,
                                     const GlCaps& caps, const std::vector<Image>& readyLevels,
                                     LoadReport& report) {
    const TextureFilter filter = options.filter;
    if (image.empty() || !uploadableComponents(image)) {
        return Stored::Unusable;
    }
    const std::string what = "the upload of the " + std::to_string(image.width) + " x " +
                             std::to_string(image.height) + " texture" +
                             (name.empty() ? std::string() : " " + name);
    setAsideEarlierGlErrors(what, report);
    // Made beside the previous object, which stays until this one is complete.
    GlTextureName made;
    made.generate();
    glBindTexture(GL_TEXTURE_2D, made.get());

    const GLint wrap = options.wrap == TextureWrap::Repeat ? GL_REPEAT
                       : caps.hasEdgeClamp                 ? GL_CLAMP_TO_EDGE
                                                           : GL_CLAMP;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (filter == TextureFilter::Nearest) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minificationFilter(filter));

    if (image.bgrOrder && !caps.hasBgra) {
        swapRedBlue(image);
    }
    const UploadFormat format = uploadFormat(image, options.compression, caps);
    GLint gluError = 0;
    {
        const ScopedPixelAlignment rows(GL_UNPACK_ALIGNMENT, unpackAlignment(image));
        if (!readyLevels.empty()) {
            storeLevels(readyLevels, format.internalFormat, format.pixelFormat);
        } else if (storesCpuLevels(image, options, caps)) {
            uploadWithLevels(image, format.internalFormat, format.pixelFormat, levelMaker(options));
        } else if (usesMipmaps(filter) && !caps.hasGenerateMipmap) {
            gluError =
                gluBuild2DMipmaps(GL_TEXTURE_2D, format.internalFormat, image.width, image.height,
                                  format.pixelFormat, GL_UNSIGNED_BYTE, image.pixels.data());
        } else {
            if (usesMipmaps(filter)) {
                glHint(GL_GENERATE_MIPMAP_HINT_SGIS, GL_NICEST);
                glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP_SGIS, GL_TRUE);
            }
            glTexImage2D(GL_TEXTURE_2D, 0, format.internalFormat, image.width, image.height, 0,
                         format.pixelFormat, GL_UNSIGNED_BYTE, image.pixels.data());
        }
    }
    std::string refusal = glErrorMessage(what);
    if (refusal.empty() && gluError != 0) {
        refusal = "GLU error " +
                  std::string(reinterpret_cast<const char*>(gluErrorString(GLenum(gluError)))) +
                  " in " + what;
    }
    if (!refusal.empty()) {
        report.failure({"ERROR", refusal});
        return Stored::RefusedByGl;
    }
    object = std::move(made);
    return Stored::Yes;
}

bool Texture::store(Image picture, const std::string& name, const TextureOptions& options,
                    const GlCaps& caps, LoadReport& report) {
    return storeNamed(std::move(picture), name, options, caps, report) == Stored::Yes;
}

Texture::Stored Texture::storeNamed(Image picture, const std::string& name,
                                    const TextureOptions& options, const GlCaps& caps,
                                    LoadReport& report) {
    image = std::move(picture);
    return keepName(fitTextureSize(image, caps.maxTextureSize)
                        ? uploadImage(name, options, caps, {}, report)
                        : Stored::Unusable,
                    name);
}

PreparedPicture preparePicture(Image picture, const TextureOptions& options, const GlCaps& caps) {
    PreparedPicture prepared;
    if (picture.empty() || !fitTextureSize(picture, caps.maxTextureSize)) {
        return prepared;
    }
    if (picture.bgrOrder && !caps.hasBgra) {
        swapRedBlue(picture);
    }
    if (uploadableComponents(picture) && storesCpuLevels(picture, options, caps)) {
        prepared.levels = levelsToStore(picture, levelMaker(options));
    }
    prepared.image = std::move(picture);
    return prepared;
}

bool Texture::storePrepared(PreparedPicture picture, const std::string& name,
                            const TextureOptions& options, const GlCaps& caps, LoadReport& report) {
    return storeReady(std::move(picture), name, options, caps, report) == Stored::Yes;
}

Texture::Stored Texture::storeReady(PreparedPicture picture, const std::string& name,
                                    const TextureOptions& options, const GlCaps& caps,
                                    LoadReport& report) {
    image = std::move(picture.image);
    return keepName(uploadImage(name, options, caps, picture.levels, report), name);
}

// The pixels are dropped either way; a successful upload remembers where they came from.
Texture::Stored Texture::keepName(Stored stored, const std::string& name) {
    image.release();
    // A reload passes the texture's own fileName; that string simply stays.
    if (stored == Stored::Yes && &name != &fileName) {
        fileName = name;
    }
    return stored;
}

namespace {
// A file that yields no image: when it is there, why it cannot be read goes to reasons first;
// then the missing-file failure goes to report, when there is one to tell.
void reportUnread(const std::string& fileName, const ImageProblem& problem, LoadReport& reasons,
                  LoadReport* report) {
    const std::string line = unreadableFileLine(fileName, problem);
    if (!line.empty()) {
        reasons.note(line);
    }
    if (report != nullptr) {
        report->failure({missingFileCaption, fileName});
    }
}

Image readOrReport(const ImageRead& read, const std::string& fileName, LoadReport& reasons,
                   LoadReport* report) {
    ImageReadResult result = read(fileName);
    if (result.image.empty()) {
        reportUnread(fileName, result.problem, reasons, report);
    }
    return std::move(result.image);
}
}  // namespace

// As in load: no picture fails as a file that cannot be read does; GL's refusal has been said
// in its own words.
bool Texture::storePrepared(PreparedPicture picture, const ImageProblem& problem,
                            const std::string& fileName, const TextureOptions& options,
                            const GlCaps& caps, LoadReport& report) {
    const Stored stored = storeReady(std::move(picture), fileName, options, caps, report);
    if (stored == Stored::Unusable) {
        reportUnread(fileName, problem, report, &report);
    }
    return stored == Stored::Yes;
}

bool Texture::load(const std::string& fileName, const TextureOptions& options, const GlCaps& caps,
                   LoadReport& report, const ImageRead& read) {
    image.release();
    Image picture = readOrReport(read, fileName, report, &report);
    if (picture.empty()) {
        return false;
    }
    // A picture too large to fit within the limits fails as a file that cannot be read does;
    // GL's refusal has been said in its own words.
    const Stored stored = storeNamed(std::move(picture), fileName, options, caps, report);
    if (stored == Stored::Unusable) {
        report.failure({missingFileCaption, fileName});
    }
    return stored == Stored::Yes;
}

bool Texture::loadSilently(const std::string& fileName, const TextureOptions& options,
                           const GlCaps& caps, LoadReport& reasons, const ImageRead& read) {
    image.release();
    Image picture = readOrReport(read, fileName, reasons, nullptr);
    return !picture.empty() && store(std::move(picture), fileName, options, caps, reasons);
}

bool Texture::loadNormalMap(const std::string& fileName, const NormalMapOptions& options,
                            const GlCaps& caps, LoadReport& report, const ImageRead& read) {
    image.release();
    Image heights = readOrReport(read, fileName, report,
                                 options.missing == MissingFile::Report ? &report : nullptr);
    if (heights.empty()) {
        return false;
    }
    // The colour pixels go before the normal map is made.
    const Image red = heightChannel(std::move(heights));
    return storeNormalMapOf(red, fileName, options, caps, report);
}

bool Texture::loadNormalMap(const std::string& fileName, const NormalMapOptions& options,
                            const GlCaps& caps, LoadReport& report, KeptHeightMap& kept) {
    image.release();
    ImageProblem problem;
    const Image* heights = kept.heights(fileName, problem);
    if (heights == nullptr) {
        reportUnread(fileName, problem, report,
                     options.missing == MissingFile::Report ? &report : nullptr);
        return false;
    }
    return storeNormalMapOf(*heights, fileName, options, caps, report);
}

bool Texture::storeNormalMapOf(const Image& heights, const std::string& fileName,
                               const NormalMapOptions& options, const GlCaps& caps,
                               LoadReport& report) {
    Image normals = makeNormalMap(heights, options.strength);
    // A copy that cannot be written does not stop the load.
    if (!normals.empty() && !options.outputFileName.empty()) {
        writeBmp(normals, options.outputFileName);
    }
    const Stored stored =
        normals.empty() ? Stored::Unusable
                        : storeNamed(std::move(normals), fileName, options.texture, caps, report);
    if (stored == Stored::Unusable && options.missing == MissingFile::Report) {
        report.failure({missingFileCaption, fileName});
    }
    return stored == Stored::Yes;
}
