#pragma once
// A texture made again from its own level 0 with other mipmap levels: how a switch between the
// averaged and the renormalised levels of a normal map is made at run time. No file is read and
// no height map converted again; level 0 comes back from GL byte for byte, so the levels made
// from it are those a load with the same options would have made.

#include "gl/gl_caps.h"
#include "gl/texture.h"

// Reads level 0 of the texture back and uploads it again with its own wrap and filter and the
// given levels (the texture gets a new object). A texture without mipmaps is left as it is.
// False, the texture as it was, when it holds no level 0 of 3 or 4 uncompressed bytes a texel
// or GL refuses the new upload (said to report, as Texture::upload says it).
bool rebuildMipmapLevels(Texture& texture, MipmapLevels levels, const GlCaps& caps,
                         LoadReport& report);
