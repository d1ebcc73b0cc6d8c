#pragma once
// What the OpenGL implementation offers: extension flags, limits and the multitexture entry
// points (gl/entry_points.h). Probed at every scene construction into the record the shell
// keeps; flags are only ever set, never cleared.

#include <GL/gl.h>
#include <GL/glext.h>

class Platform;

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
    int maxTextureSize = 0;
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
