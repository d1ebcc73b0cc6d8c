/*
 * Uploads direction texels computed on the CPU as the faces of one cube map, and switches a
 * texture unit to that map and back. A pass brackets its drawing with startCubeMapPass and
 * endCubeMapPass, both given the same cube: a 0 at the end would skip turning cube mapping off on
 * unit 0.
 */
#include "gl/normalisation_cube_map.h"

#include <GL/glext.h>

#include <vector>

#include "gl/combiners.h"
#include "gl/gl_errors.h"
#include "gl/pixel_store.h"
#include "image/normalisation_cube.h"

bool makeNormalisationCubeMap(const GlCaps& caps, int size, GlTextureName& cube,
                              LoadReport& report) {
    // Returns before any GL call, so cube keeps what it held and nothing is reported.
    if (!caps.hasCubeMap || size <= 0 || size > caps.maxCubeMapTextureSize) {
        return false;
    }
    const std::vector<CubeFaceTexels> faces = normalisationCubeFaces(size);
    const char* what = "the upload of the normalisation cube map";
    setAsideEarlierGlErrors(what, report);
    cube.generate();
    glBindTexture(GL_TEXTURE_CUBE_MAP_ARB, cube.get());
    glTexParameteri(GL_TEXTURE_CUBE_MAP_ARB, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP_ARB, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Without edge clamping, the filter at a face's border would reach the border colour; with
    // seamless filtering (useCubeMapUnit) it reaches into the next face instead.
    const GLint wrap = caps.hasEdgeClamp ? GL_CLAMP_TO_EDGE : GL_CLAMP;
    glTexParameteri(GL_TEXTURE_CUBE_MAP_ARB, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_CUBE_MAP_ARB, GL_TEXTURE_WRAP_T, wrap);
    {
        // A texel is three 16-bit channels, 6 bytes, so a row's length is always even. For size 3
        // a row is 18 bytes, which an alignment of 4 would read as 20, shearing the picture.
        const ScopedPixelAlignment rows(GL_UNPACK_ALIGNMENT, 2);
        // An implementation that keeps fewer bits rounds them itself; the lookup stays right to
        // its own precision.
        for (int face = 0; face < cubeFaceCount; ++face) {
            // The six face targets are consecutive values in the order +X, -X, +Y, -Y, +Z, -Z, so
            // faces must come in that order too.
            glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X_ARB + face, 0, GL_RGB16, size, size, 0,
                         GL_RGB, GL_UNSIGNED_SHORT, faces[size_t(face)].texels.data());
        }
    }
    if (!checkGlErrors(what, report)) {
        cube.reset();
        return false;
    }
    return true;
}

void useCubeMapUnit(const GlCaps& caps, int unit, GLuint cube) {
    // The calls below act on the active unit, so they need this one to leave unit selected.
    setTextureCombiner(caps, unit, GL_REPLACE, GL_TEXTURE, GL_SRC_COLOR, GL_TEXTURE, GL_SRC_COLOR,
                       GL_TEXTURE, GL_SRC_ALPHA);
    glEnable(GL_TEXTURE_CUBE_MAP_ARB);
    glBindTexture(GL_TEXTURE_CUBE_MAP_ARB, cube);
    if (caps.hasSeamlessCubeMap) {
        // This switch belongs to the whole context and not to one unit, so endCubeMapUnit turns it
        // off for all units.
        glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
    }
}

void endCubeMapUnit(const GlCaps& caps, int unit) {
    caps.glActiveTextureARB(GL_TEXTURE0_ARB + unit);
    glDisable(GL_TEXTURE_CUBE_MAP_ARB);
    if (caps.hasSeamlessCubeMap) {
        glDisable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
    }
}

int startCubeMapPass(const GlCaps& caps, GLuint cube) {
    if (cube == 0) {
        return 0;
    }
    useCubeMapUnit(caps, 0, cube);
    return 1;
}

void endCubeMapPass(const GlCaps& caps, GLuint cube) {
    resetTextureUnits(caps);
    if (cube != 0) {
        endCubeMapUnit(caps, 0);
    }
}
