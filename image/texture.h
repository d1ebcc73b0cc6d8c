#pragma once
// An OpenGL texture object made from an image file: read, fitted to power-of-two sides within
// the size limit, uploaded with the requested wrap, filter and compression, and the pixels
// dropped. Every operation but the constructor needs a current rendering context.

#include <GL/gl.h>

#include <string>

#include "image/image.h"

enum class TextureFilter : int {
    Nearest = 0,        // no mipmaps
    Linear = 1,         // no mipmaps
    MipmapNearest = 2,  // GL_LINEAR_MIPMAP_NEAREST
    MipmapLinear = 3,   // GL_LINEAR_MIPMAP_LINEAR
};

class Texture {
  public:
    Texture() = default;
    // Deletes the texture object; the context must still be current.
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Reports a file that yields no image in a "Nenájdený súbor" box and sets loadFailed.
    bool load(const std::string& fileName, bool repeat, TextureFilter filter, bool compress);
    // The same without any report.
    bool loadSilently(const std::string& fileName, bool repeat, TextureFilter filter,
                      bool compress);
    // Reads a height map, converts it to a normal map with the given strength, writes that to
    // outputFileName as a BMP at the height map's own size when a name is given (empty: none),
    // then fits and uploads it. reportMissing selects the report of load.
    bool loadNormalMap(const std::string& fileName, bool repeat, TextureFilter filter,
                       bool compress, float strength, const std::string& outputFileName,
                       bool reportMissing);
    // Creates a new texture object from image (deleting the previous one) and leaves it bound
    // to GL_TEXTURE_2D; false when image is empty.
    bool upload(bool repeat, TextureFilter filter, bool compress);

    Image image;             // only holds pixels while a load is under way
    GLuint textureName = 0;  // 0 until the first successful upload
    std::string fileName;    // the file of the last successful load; empty before
};
