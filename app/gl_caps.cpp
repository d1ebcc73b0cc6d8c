/*
 * Probes the current OpenGL context and records the result in the global glCaps. queryGlCaps first
 * turns the extension string into flags, then reads the limits that depend on those flags, and
 * last looks up the multitexture functions. Lookups report failure through
 * glCaps.entryPointMissing, which becomes the return value. A context must be current before it is
 * called.
 */
#include "app/gl_caps.h"

#include <cstring>
#include <string>

#include "image/mipmap_chain.h"
#include "image/texture_levels.h"
#include "platform/platform.h"

GlCaps glCaps;

bool hasExtension(const char* list, const char* name) {
    const size_t nameLength = std::strlen(name);
    if (nameLength == 0) {
        return false;
    }
    const char* token = list;
    while (*token) {
        const char* end = std::strchr(token, '\n');
        const size_t length = end ? static_cast<size_t>(end - token) : std::strlen(token);
        // Comparing lengths first keeps a name from matching the start of a longer one:
        // "GL_EXT_texture" is not found in "GL_EXT_texture3D". Empty tokens from doubled
        // separators never match, as an empty name was refused above.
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

void* loadEntryPoint(const char* name) {
    void* address = platform().getProcAddress(name);
    if (!address) {
        // Only ever set here, so one failure stays visible through any number of later successful
        // lookups until queryGlCaps clears it.
        glCaps.entryPointMissing = true;
    }
    return address;
}

namespace {
template <typename Function>
void resolve(Function& target, const char* name) {
    target = reinterpret_cast<Function>(loadEntryPoint(name));
}

int readLimit(GLenum name) {
    // glGetIntegerv leaves the variable alone when it does not know the name, so the zero is what
    // comes back then.
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}
}  // namespace

bool queryGlCaps() {
    const char* reported = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    // glGetString returns null on an error, and a std::string must not be built from null.
    std::string list = reported ? reported : "";
    platform().restrictExtensions(list);
    // hasExtension splits at line feeds, while OpenGL separates the names with spaces. This runs
    // after restrictExtensions, so that call sees the list with the driver's own separators.
    for (char& c : list) {
        if (c == ' ') {
            c = '\n';
        }
    }
    // Points into list, which must not be changed from here on.
    const char* names = list.c_str();

    struct Probe {
        const char* name;
        bool& flag;
    };
    // Each entry holds a reference to its flag. Cube maps and edge clamping are listed under two
    // names sharing one flag, so either name is enough; the loop writes only true, or a missing
    // second name would undo the first.
    const Probe probes[] = {
        {"GL_ARB_multitexture", glCaps.hasMultitexture},
        {"GL_ARB_texture_compression", glCaps.hasTextureCompression},
        {"GL_ARB_texture_cube_map", glCaps.hasCubeMap},
        {"GL_ARB_texture_env_add", glCaps.hasTextureEnvAdd},
        {"GL_ARB_texture_env_combine", glCaps.hasTextureEnvCombine},
        {"GL_ARB_texture_env_dot3", glCaps.hasTextureEnvDot3},
        {"GL_EXT_bgra", glCaps.hasBgra},
        {"GL_EXT_separate_specular_color", glCaps.hasSeparateSpecularColor},
        {"GL_EXT_texture_cube_map", glCaps.hasCubeMap},
        {"GL_EXT_texture_edge_clamp", glCaps.hasEdgeClamp},
        {"GL_EXT_texture_filter_anisotropic", glCaps.hasAnisotropicFilter},
        {"GL_SGIS_texture_edge_clamp", glCaps.hasEdgeClamp},
        {"GL_SGIS_generate_mipmap", glCaps.hasGenerateMipmap},
    };
    for (const Probe& probe : probes) {
        if (hasExtension(names, probe.name)) {
            probe.flag = true;
        }
    }

    glCaps.maxTextureSize = readLimit(GL_MAX_TEXTURE_SIZE);
    // The limits of an extension are asked for only when it is present, since its names are
    // otherwise invalid to glGetIntegerv. The fallback 1 stands for a single texture unit.
    glCaps.maxTextureUnits =
        glCaps.hasMultitexture
            ? platform().restrictTextureUnits(readLimit(GL_MAX_TEXTURE_UNITS_ARB))
            : 1;
    glCaps.maxCubeMapTextureSize =
        glCaps.hasCubeMap ? readLimit(GL_MAX_CUBE_MAP_TEXTURE_SIZE_ARB) : 1;
    glCaps.maxAnisotropy =
        glCaps.hasAnisotropicFilter ? readLimit(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT) : 1;

    // Needs hasGenerateMipmap settled first; without it the comparison with the driver is not run.
    // Unlike the probed flags it is assigned outright, so a later query can turn it back to false.
    glCaps.hasCpuMipmaps = glCaps.hasGenerateMipmap && cpuMipmapsMatchDriver(buildMipmapChain);

    // Cleared before the lookups so that the result speaks for this query and not for a failure in
    // an earlier one. Without multitexture nothing is looked up and the query succeeds.
    glCaps.entryPointMissing = false;
    if (glCaps.hasMultitexture) {
        resolve(glCaps.glActiveTextureARB, "glActiveTextureARB");
        resolve(glCaps.glClientActiveTextureARB, "glClientActiveTextureARB");
        resolve(glCaps.glMultiTexCoord1fARB, "glMultiTexCoord1fARB");
        resolve(glCaps.glMultiTexCoord1fvARB, "glMultiTexCoord1fvARB");
        resolve(glCaps.glMultiTexCoord2fARB, "glMultiTexCoord2fARB");
        resolve(glCaps.glMultiTexCoord2fvARB, "glMultiTexCoord2fvARB");
        resolve(glCaps.glMultiTexCoord3fARB, "glMultiTexCoord3fARB");
        resolve(glCaps.glMultiTexCoord3fvARB, "glMultiTexCoord3fvARB");
    }
    return !glCaps.entryPointMissing;
}
