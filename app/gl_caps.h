#pragma once
// What the OpenGL implementation offers: extension flags, limits and the multitexture entry
// points. Probed at every scene construction; flags are only ever set, never cleared.

#include <GL/gl.h>
#include <GL/glext.h>

struct GlCaps {
    bool hasMultitexture = false;
    bool hasTextureCompression = false;
    bool hasCubeMap = false;
    bool hasTextureEnvAdd = false;
    bool hasTextureEnvCombine = false;
    bool hasTextureEnvDot3 = false;
    bool hasBgra = false;
    bool hasSeparateSpecularColor = false;
    bool hasEdgeClamp = false;
    bool hasAnisotropicFilter = false;
    bool hasGenerateMipmap = false;
    // The driver's generated mipmaps equal the CPU-built chain, so levels are uploaded ready.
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

extern GlCaps glCaps;

// Fills glCaps from the current context; false exactly when an entry point is missing.
bool queryGlCaps();
// Whole-token search in a line-feed separated list.
bool hasExtension(const char* list, const char* name);
// Resolves one entry point; a null result sets entryPointMissing.
void* loadEntryPoint(const char* name);
