#pragma once
// The texture-combiner set-ups of the lighting recipes. Each puts one texture unit into
// GL_COMBINE_ARB mode with one RGB function and its three arguments; the alpha combiner is
// never touched. Unit 0 always sees the vertex colour as GL_PREVIOUS_ARB, which is where the
// meshes put the tangent-space light or half vector.

#include <GL/gl.h>

#include "gl/gl_caps.h"

enum class Combiner {
    ShowTexture,         // the bound texture itself
    ShowVertexColour,    // the interpolated vertex colour
    Dot3,                // 4 (previous - 0.5) . (texture - 0.5): N.L or N.H per pixel
    Modulate,            // previous x texture
    AmbientInterpolate,  // ambient + previous x (1 - ambient)
    AmbientAdd,          // previous + ambient
    BaseTimesAmbient,    // texture x ambient
};

// Selects the unit, enables texturing on it, binds texture (0: keeps the binding) and sets the
// combiner. The set-ups that read GL_CONSTANT_ARB get the constant colour (1, 1, 1, ambient).
// A unit is skipped by OpenGL while its texture is incomplete, so even set-ups that do not
// sample their texture are given a complete one by the recipes.
void useCombiner(const GlCaps& caps, int unit, Combiner combiner, GLuint texture, float ambient);

// Puts a texture unit (0 for GL_TEXTURE0_ARB) into combine mode with the given RGB function,
// sources and operands; the alpha combiner is left as it is.
void setTextureCombiner(const GlCaps& caps, int unit, int combineRgb, int source0, int operand0,
                        int source1, int operand1, int source2, int operand2);

// The end of every bump pass: texturing off on units 1 and above, and unit 0 active, textured
// and modulating its texture with the incoming colour.
void resetTextureUnits(const GlCaps& caps);
