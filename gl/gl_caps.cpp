/*
 * Probes the current context and fills GlCaps with flags, limits and entry points. The order
 * matters: the platform may first restrict the extension list, the flags are read from what
 * remains, and those flags then decide which limits are queried, whether the mipmap check runs and
 * whether the multitexture pointers are resolved.
 */
#include "gl/gl_caps.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "gl/entry_points.h"
#include "gl/mipmap_check_cache.h"
#include "image/mipmap_chain.h"
#include "platform/platform.h"
#include "platform/user_cache.h"

bool hasExtension(const char* list, const char* name) {
    const size_t nameLength = std::strlen(name);
    // An empty name would otherwise match the empty token between two adjacent line feeds.
    if (nameLength == 0) {
        return false;
    }
    const char* token = list;
    while (*token) {
        const char* end = std::strchr(token, '\n');
        const size_t length = end ? static_cast<size_t>(end - token) : std::strlen(token);
        // Comparing lengths first stops a prefix from matching: GL_EXT_texture is not found in
        // GL_EXT_texture_cube_map.
        if (length == nameLength && std::memcmp(token, name, length) == 0) {
            return true;
        }
        if (!end) {
            break;
        }
        token = end + 1;
    }
    return false;
}

namespace {
// A failure only sets the mark and a success never clears it, so one missing pointer is remembered
// while the rest are still resolved.
template <typename Function>
void resolve(Platform& platform, GlCaps& caps, Function& target, const char* name) {
    if (!resolveEntryPoint(platform, target, name)) {
        caps.entryPointMissing = true;
    }
}

int readLimit(GLenum name) {
    // GL leaves the value alone when it rejects the name, so such a limit reads as 0.
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}
}  // namespace

bool queryGlCaps(Platform& platform, GlCaps& caps) {
    const char* reported = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    // glGetString can return null, which std::string must not be built from.
    std::string list = reported ? reported : "";
    platform.restrictExtensions(list);
    // The platform has seen the list with GL's spaces; hasExtension splits at line feeds.
    for (char& c : list) {
        if (c == ' ') {
            c = '\n';
        }
    }
    const char* names = list.c_str();

    struct Probe {
        const char* name;
        // A reference, so two rows can share a flag: either cube map name sets hasCubeMap, and
        // either edge clamp name sets hasEdgeClamp.
        bool& flag;
    };
    const Probe probes[] = {
        {"GL_ARB_multitexture", caps.hasMultitexture},
        {"GL_ARB_texture_compression", caps.hasTextureCompression},
        {"GL_ARB_seamless_cube_map", caps.hasSeamlessCubeMap},
        {"GL_ARB_texture_cube_map", caps.hasCubeMap},
        {"GL_ARB_texture_env_add", caps.hasTextureEnvAdd},
        {"GL_ARB_texture_env_combine", caps.hasTextureEnvCombine},
        {"GL_ARB_texture_env_dot3", caps.hasTextureEnvDot3},
        {"GL_EXT_bgra", caps.hasBgra},
        {"GL_EXT_separate_specular_color", caps.hasSeparateSpecularColor},
        {"GL_EXT_texture_cube_map", caps.hasCubeMap},
        {"GL_EXT_texture_edge_clamp", caps.hasEdgeClamp},
        {"GL_EXT_texture_filter_anisotropic", caps.hasAnisotropicFilter},
        {"GL_SGIS_texture_edge_clamp", caps.hasEdgeClamp},
        {"GL_SGIS_generate_mipmap", caps.hasGenerateMipmap},
    };
    for (const Probe& probe : probes) {
        if (hasExtension(names, probe.name)) {
            // Written only on a match, so a later row for the same flag cannot undo an earlier
            // one.
            probe.flag = true;
        }
    }

    // A reported 16384 becomes 4096, while 2048 stays 2048.
    caps.maxTextureSize = std::min(readLimit(GL_MAX_TEXTURE_SIZE), largestTextureSide);
    caps.maxTextureUnits = caps.hasMultitexture
                               ? platform.restrictTextureUnits(readLimit(GL_MAX_TEXTURE_UNITS_ARB))
                               : 1;
    caps.maxCubeMapTextureSize = caps.hasCubeMap ? readLimit(GL_MAX_CUBE_MAP_TEXTURE_SIZE_ARB) : 1;
    caps.maxAnisotropy =
        caps.hasAnisotropicFilter ? readLimit(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT) : 1;

    // The check's answer is kept on disk: a fresh process would pay the driver's compiles.
    caps.hasCpuMipmaps =
        caps.hasGenerateMipmap && cachedMipmapCheck(userCacheFolder(), buildMipmapChain).match;

    // Unlike the extension flags this is cleared at each probe, so a pointer missing last time
    // does not fail this one. Without multitexture nothing is resolved and the probe succeeds.
    caps.entryPointMissing = false;
    if (caps.hasMultitexture) {
        resolve(platform, caps, caps.glActiveTextureARB, "glActiveTextureARB");
        resolve(platform, caps, caps.glClientActiveTextureARB, "glClientActiveTextureARB");
        resolve(platform, caps, caps.glMultiTexCoord1fARB, "glMultiTexCoord1fARB");
        resolve(platform, caps, caps.glMultiTexCoord1fvARB, "glMultiTexCoord1fvARB");
        resolve(platform, caps, caps.glMultiTexCoord2fARB, "glMultiTexCoord2fARB");
        resolve(platform, caps, caps.glMultiTexCoord2fvARB, "glMultiTexCoord2fvARB");
        resolve(platform, caps, caps.glMultiTexCoord3fARB, "glMultiTexCoord3fARB");
        resolve(platform, caps, caps.glMultiTexCoord3fvARB, "glMultiTexCoord3fvARB");
    }
    return !caps.entryPointMissing;
}
