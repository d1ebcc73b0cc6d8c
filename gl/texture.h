#pragma once
// An OpenGL texture object made from an image file: read, fitted to power-of-two sides within
// the size limit, uploaded with the requested wrap, filter and compression, and the pixels
// dropped. Every operation but the constructor needs a current rendering context.

#include <GL/gl.h>

#include <string>
#include <vector>

#include "gl/gl_caps.h"
#include "gl/gl_names.h"
#include "image/decoded_files.h"
#include "image/image.h"
#include "image/kept_height_map.h"
#include "platform/load_report.h"

enum class TextureFilter : int {
    Nearest = 0,        // no mipmaps
    Linear = 1,         // no mipmaps
    MipmapNearest = 2,  // GL_LINEAR_MIPMAP_NEAREST
    MipmapLinear = 3,   // GL_LINEAR_MIPMAP_LINEAR
};

enum class TextureWrap { Repeat, Clamp };
enum class TextureCompression { Off, On };
// How the levels from 1 on of a mipmapped texture are made: averaged, as the driver makes them,
// or for a normal map averaged and then scaled back to unit length (image/normal_map_levels.h),
// which are always built on the CPU.
enum class MipmapLevels { Averaged, RenormalisedNormals };

// How an image becomes a texture object.
struct TextureOptions {
    TextureWrap wrap = TextureWrap::Repeat;
    TextureFilter filter = TextureFilter::MipmapLinear;
    TextureCompression compression = TextureCompression::Off;
    MipmapLevels levels = MipmapLevels::Averaged;
};

// Whether a file that yields no image is reported or passed over in silence (a candidate among
// several, say). Either way a file that is there but cannot be read gets its reason noted.
enum class MissingFile { Report, Silent };

// A normal map made from a height map at load time.
struct NormalMapOptions {
    TextureOptions texture;
    float strength = 1.0f;
    // Where the map is also written as a BMP at the height map's own size; empty: nowhere.
    std::string outputFileName;
    MissingFile missing = MissingFile::Report;
};

// A picture made ready for storing, away from the GL thread (preparePicture), so that the
// store itself is only the driver's copy.
struct PreparedPicture {
    Image image;  // empty: nothing to store (no picture, or one too large to fit)
    // What the upload stores level by level where it stores CPU-built levels (levelsToStore);
    // empty otherwise.
    std::vector<Image> levels;
};

// The picture fitted within caps.maxTextureSize, its red and blue swapped where the driver
// takes no blue-green-red texels, and its levels built where the upload with these options
// stores CPU-built ones: every step of a store but the GL calls. No GL: any thread may run it
// once caps are probed.
PreparedPicture preparePicture(Image picture, const TextureOptions& options, const GlCaps& caps);

// Caption of the missing-file report, the same in both interface languages.
constexpr const char* missingFileCaption = "Nenájdený súbor";

class Texture {
  public:
    Texture() = default;
    // Deletes the texture object; the context must still be current.
    ~Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    Texture(Texture&&) = default;
    Texture& operator=(Texture&&) = default;

    // Reports a file that yields no image, or an image that cannot be fitted or uploaded, as a
    // "Nenájdený súbor" failure naming the file; a file that is there but cannot be read gets a
    // note with the reason before it. An upload that GL refuses with an error is reported by
    // upload instead, in its own words.
    // Every load gets the file's pixels from read: by default the file is read now, or they
    // were decoded ahead.
    bool load(const std::string& fileName, const TextureOptions& options, const GlCaps& caps,
              LoadReport& report, const ImageRead& read = readImageFileWithReason);
    // The same without a failure for a file that yields no image: only the note of a file that
    // is there but cannot be read. A GL error in the upload is still reported.
    bool loadSilently(const std::string& fileName, const TextureOptions& options,
                      const GlCaps& caps, LoadReport& reasons,
                      const ImageRead& read = readImageFileWithReason);
    // Reads a height map, converts it to a normal map and stores that: the three steps of
    // readImageFile, normalMapFromHeightMap and store, with the optional BMP copy between the
    // last two. report receives the missing-file failure (also for a map that cannot be made
    // or fitted) unless options.missing is Silent, the note of a file that is there but cannot
    // be read and the failure of an upload GL refuses in either case.
    bool loadNormalMap(const std::string& fileName, const NormalMapOptions& options,
                       const GlCaps& caps, LoadReport& report,
                       const ImageRead& read = readImageFileWithReason);
    // The same with the height map's pixels kept between loads (a strength step): the file is
    // decoded again only when it has changed on disk since the pixels were read.
    bool loadNormalMap(const std::string& fileName, const NormalMapOptions& options,
                       const GlCaps& caps, LoadReport& report, KeptHeightMap& kept);
    // Fits picture within caps.maxTextureSize, uploads it and remembers fileName as where it
    // came from; the pixels are dropped either way. False when it cannot be fitted or uploaded;
    // a GL error goes to report as upload says, naming fileName.
    bool store(Image picture, const std::string& fileName, const TextureOptions& options,
               const GlCaps& caps, LoadReport& report);
    // store for a prepared picture, made with the same options and caps.
    bool storePrepared(PreparedPicture picture, const std::string& fileName,
                       const TextureOptions& options, const GlCaps& caps, LoadReport& report);
    // The same for the picture of fileName read ahead, reported as load reports it: a picture
    // that is empty (problem says why the file gave none, or it could not be fitted) as the
    // missing-file failure, after the note of a file that is there but cannot be read; an
    // upload GL refuses in GL's words.
    bool storePrepared(PreparedPicture picture, const ImageProblem& problem,
                       const std::string& fileName, const TextureOptions& options,
                       const GlCaps& caps, LoadReport& report);
    // Creates a new texture object from image and, once GL has taken every call without an
    // error, puts it in place of the previous one (deleted then), bound to GL_TEXTURE_2D.
    // False when image is empty or GL recorded an error: that goes to report as a failure
    // naming the texture, and the previous object stays. Errors that earlier calls left are
    // set aside first (gl/gl_errors.h).
    bool upload(const TextureOptions& options, const GlCaps& caps, LoadReport& report);

    // 0 until the first successful upload.
    GLuint name() const { return object.get(); }

    Image image;           // only holds pixels while a load is under way
    std::string fileName;  // the file of the last successful load; empty before

  private:
    // Whether a picture became the texture, could not (too large, say), or GL refused it.
    enum class Stored { Yes, Unusable, RefusedByGl };
    // upload, with the levels of a prepared picture where it has them; name is for the report.
    Stored uploadImage(const std::string& name, const TextureOptions& options, const GlCaps& caps,
                       const std::vector<Image>& readyLevels, LoadReport& report);
    Stored storeNamed(Image picture, const std::string& name, const TextureOptions& options,
                      const GlCaps& caps, LoadReport& report);
    Stored storeReady(PreparedPicture picture, const std::string& name,
                      const TextureOptions& options, const GlCaps& caps, LoadReport& report);
    Stored keepName(Stored stored, const std::string& name);
    // loadNormalMap from heights (red first) at hand: conversion, copy, store and report.
    bool storeNormalMapOf(const Image& heights, const std::string& fileName,
                          const NormalMapOptions& options, const GlCaps& caps, LoadReport& report);

    GlTextureName object;
};
