#pragma once
// Mipmapped uploads with the levels built on the CPU (image/mipmap_chain.h) and stored one at a
// time. On llvmpipe this halves the cost of the driver's own generation, which wakes its worker
// threads for every level; the bytes of every level stay those the driver would generate.
// Whether they do is checked once per context, on the running driver.

#include <GL/gl.h>

#include <cstdint>
#include <vector>

#include "image/image.h"
#include "image/mipmap_chain.h"

// Builds levels 1 and on of a base level; the start-up check takes it as a parameter so that a
// test can hand it a chain that differs from the driver's.
using MipmapChainBuilder = std::vector<Image> (*)(const Image& base);

// True when, on the current context, textures of every internal format the program uploads
// (GL_LUMINANCE8, GL_RGB8, GL_RGBA8) get from GL_GENERATE_MIPMAP_SGIS exactly the levels that
// build makes, byte for byte. Needs GL_SGIS_generate_mipmap; leaves the texture binding, the
// pixel-store alignments and the generation hint as it found them. Errors that earlier calls
// left are cleared first, not blamed on the check; any error of its own makes the answer false.
bool cpuMipmapsMatchDriver(MipmapChainBuilder build);

// What build makes of the check's probe textures, as one number: an answer of the check kept
// from an earlier run (gl/mipmap_check_cache.h) holds only while this stays the same.
uint64_t mipmapCheckDigest(MipmapChainBuilder build);

// Whether uploadWithLevels can take an image: power-of-two sides (every level an exact half).
bool canUploadWithLevels(const Image& image);

// What uploadWithLevels stores for image, level 0 first: three-component texels widened to
// four bytes, then every CPU-built level down to 1 x 1, each made from the one before by next.
// No GL: it may run on any thread.
std::vector<Image> levelsToStore(const Image& image, NextLevel next = nextMipmapLevel);
// Stores such levels into the bound GL_TEXTURE_2D, pixelFormat as for uploadWithLevels.
void storeLevels(const std::vector<Image>& levels, GLint internalFormat, GLenum pixelFormat);

// Stores image and its CPU-built levels into the bound GL_TEXTURE_2D with glTexImage2D level by
// level. pixelFormat names the image's channel order for three or four components (GL_RGB,
// GL_BGR_EXT, GL_RGBA or GL_BGRA_EXT; three-component texels are widened to four bytes first,
// which the driver stores without repacking) and GL_LUMINANCE for one. Each level is made from
// the one before by next: the driver's averaging, or a variant of it.
void uploadWithLevels(const Image& image, GLint internalFormat, GLenum pixelFormat,
                      NextLevel next = nextMipmapLevel);
