#pragma once
// What the OpenGL implementation offers: extension flags, limits and the multitexture entry
// points (gl/entry_points.h). Probed at every scene construction into the record the shell
// keeps; flags are only ever set, never cleared.

#include <GL/gl.h>
#include <GL/glext.h>

class Platform;

// The longest side a texture is fitted to, whatever larger side the implementation would take.
// The driver keeps four bytes a texel and the mipmap levels besides: a 16384 x 16384 texture
// takes 1.4 GB there, more than six times the pixels of a 9000 x 9000 picture stretched to it,
// where 4096 x 4096 takes 89 MB.
constexpr int largestTextureSide = 4096;

struct GlCaps {
    bool hasMultitexture = false;
    bool hasTextureCompression = false;
    bool hasCubeMap = false;
    bool hasSeamlessCubeMap = false;  // GL_ARB_seamless_cube_map: filtering across face edges
    bool hasTextureEnvAdd = false;
    bool hasTextureEnvCombine = false;
    bool hasTextureEnvDot3 = false;
    bool hasBgra = false;
    bool hasSeparateSpecularColor = false;
    bool hasEdgeClamp = false;
    bool hasAnisotropicFilter = false;
    bool hasGenerateMipmap = false;
    // Not an extension: found at every probe by checking on the context that the driver's own
    // generated mipmaps equal the CPU-built chain (gl/texture_levels.h), which mipmapped
    // uploads then store ready-made.
    bool hasCpuMipmaps = false;
    int maxTextureSize = 0;  // GL_MAX_TEXTURE_SIZE, at most largestTextureSide
    int maxTextureUnits = 0;
    int maxCubeMapTextureSize = 0;
    int maxAnisotropy = 0;
    bool entryPointMissing = false;
    PFNGLACTIVETEXTUREARBPROC glActiveTextureARB = nullptr;
    PFNGLCLIENTACTIVETEXTUREARBPROC glClientActiveTextureARB = nullptr;
    PFNGLMULTITEXCOORD1FARBPROC glMultiTexCoord1fARB = nullptr;
    PFNGLMULTITEXCOORD1FVARBPROC glMultiTexCoord1fvARB = nullptr;
    PFNGLMULTITEXCOORD2FARBPROC glMultiTexCoord2fARB = nullptr;
    PFNGLMULTITEXCOORD2FVARBPROC glMultiTexCoord2fvARB = nullptr;
    PFNGLMULTITEXCOORD3FARBPROC glMultiTexCoord3fARB = nullptr;
    PFNGLMULTITEXCOORD3FVARBPROC glMultiTexCoord3fvARB = nullptr;
};

// Fills caps from the current context of platform; false exactly when an entry point is missing.
bool queryGlCaps(Platform& platform, GlCaps& caps);
// Whole-token search in a line-feed separated list.
bool hasExtension(const char* list, const char* name);
