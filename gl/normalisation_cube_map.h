#pragma once
// The normalisation cube map on GL (image/normalisation_cube.h), and the texture unit that looks
// it up. With it on a unit, that unit's texture coordinate carries the light or half vector
// unencoded and of any length; the unit's texel is that vector's direction at unit length,
// encoded like a normal map, and the units after it take it as GL_PREVIOUS_ARB where the vertex
// colour came before. Needs GL_ARB_texture_cube_map.

#include <GL/gl.h>

#include "gl/gl_caps.h"
#include "gl/gl_names.h"
#include "platform/load_report.h"

// Texels a side, 16 bits a channel: 147 KiB. A looked-up direction is within 0.65 of a 1/255
// step of the exact one in every channel and within 0.36 degrees of it, an 8-bit picture's own
// rounding (0.5 of a step, 0.3 degrees) included (tests/gl/normalisation_cube_map_test.cpp).
// Linear filtering between texel centres shortens a direction by at most 1 - cos(half a texel's
// angle), 0.00012 here; across a face's edge it filters seamlessly where
// GL_ARB_seamless_cube_map is offered (half a texel's angle, 0.45 degrees, otherwise).
constexpr int normalisationCubeSize = 64;

// Makes the cube of size texels a side into cube: RGB16 faces, linear filtering, no mipmaps,
// clamped to the edges. Leaves GL_TEXTURE_CUBE_MAP_ARB bound to it on the active unit. False
// when the implementation offers no cube maps of that size, or when GL refuses the faces: then
// the failure goes to report in GL's words and cube is left empty.
bool makeNormalisationCubeMap(const GlCaps& caps, int size, GlTextureName& cube,
                              LoadReport& report);

// Selects unit, enables cube mapping on it (which takes precedence over GL_TEXTURE_2D), binds
// cube and replaces the incoming colour by the unit's texel.
void useCubeMapUnit(const GlCaps& caps, int unit, GLuint cube);
// Cube mapping off on unit, which is left selected: its 2D state is as it was.
void endCubeMapUnit(const GlCaps& caps, int unit);

// The units of a pass that may look its vectors up in cube (0: it takes them from elsewhere):
// with a cube, the cube on unit 0 and 1, the first unit of the pass's own set-up; else 0.
int startCubeMapPass(const GlCaps& caps, GLuint cube);
// The end of that pass: resetTextureUnits, and cube mapping off on unit 0 where cube was on it.
void endCubeMapPass(const GlCaps& caps, GLuint cube);
