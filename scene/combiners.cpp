/*
 * Translates each Combiner into a texture-environment function with its sources and operands, and
 * loads that into one texture unit. setupOf is the table; useCombiner applies its row, then binds
 * the texture and sets the constant colour where they are needed.
 */
#include "scene/combiners.h"

#include <GL/glext.h>

#include "model3ds/model3ds.h"

namespace {

// All three arguments are filled in every row, but GL_REPLACE reads only the first and only
// GL_INTERPOLATE_ARB reads the third.
struct CombinerSetup {
    GLint function;
    GLint source[3];
    GLint operand[3];
    bool usesConstant;
};

CombinerSetup setupOf(Combiner combiner) {
    switch (combiner) {
        case Combiner::ShowTexture:
            return {GL_REPLACE,
                    {GL_TEXTURE, GL_TEXTURE, GL_TEXTURE},
                    {GL_SRC_COLOR, GL_SRC_COLOR, GL_SRC_ALPHA},
                    false};
        case Combiner::ShowVertexColour:
            return {GL_REPLACE,
                    {GL_PREVIOUS_ARB, GL_TEXTURE, GL_TEXTURE},
                    {GL_SRC_COLOR, GL_SRC_COLOR, GL_SRC_ALPHA},
                    false};
        // Both colours are read as vectors packed around 0.5, and GL computes 4 * sum((a - 0.5) *
        // (b - 0.5)): 1.0 against 1.0 in one channel adds 1.
        case Combiner::Dot3:
            return {GL_DOT3_RGB_ARB,
                    {GL_PREVIOUS_ARB, GL_TEXTURE, GL_TEXTURE},
                    {GL_SRC_COLOR, GL_SRC_COLOR, GL_SRC_ALPHA},
                    false};
        case Combiner::Modulate:
            return {GL_MODULATE,
                    {GL_PREVIOUS_ARB, GL_TEXTURE, GL_TEXTURE},
                    {GL_SRC_COLOR, GL_SRC_COLOR, GL_SRC_ALPHA},
                    false};
        // The constant's alpha weighs white against the previous colour: ambient 0.4 over 0.5
        // gives 0.4 * 1 + 0.6 * 0.5 = 0.7.
        case Combiner::AmbientInterpolate:
            return {GL_INTERPOLATE_ARB,
                    {GL_CONSTANT_ARB, GL_PREVIOUS_ARB, GL_CONSTANT_ARB},
                    {GL_SRC_COLOR, GL_SRC_COLOR, GL_SRC_ALPHA},
                    true};
        // Adds ambient equally to red, green and blue, clamped at 1: 0.7 + 0.4 gives 1.
        case Combiner::AmbientAdd:
            return {GL_ADD,
                    {GL_PREVIOUS_ARB, GL_CONSTANT_ARB, GL_TEXTURE},
                    {GL_SRC_COLOR, GL_SRC_ALPHA, GL_SRC_ALPHA},
                    true};
        case Combiner::BaseTimesAmbient:
        default:
            return {GL_MODULATE,
                    {GL_TEXTURE, GL_CONSTANT_ARB, GL_TEXTURE},
                    {GL_SRC_COLOR, GL_SRC_ALPHA, GL_SRC_ALPHA},
                    true};
    }
}

}  // namespace

void useCombiner(int unit, Combiner combiner, GLuint texture, float ambient) {
    const CombinerSetup setup = setupOf(combiner);
    setTextureCombiner(unit, setup.function, setup.source[0], setup.operand[0], setup.source[1],
                       setup.operand[1], setup.source[2], setup.operand[2]);
    // These calls act on the unit active after setTextureCombiner, so they stay below it. Texture
    // 0 keeps the current binding.
    if (texture != 0) {
        glBindTexture(GL_TEXTURE_2D, texture);
    }
    if (setup.usesConstant) {
        // Ambient travels in alpha, which the rows read through GL_SRC_ALPHA; the white RGB is the
        // colour AmbientInterpolate blends towards.
        const GLfloat constant[4] = {1.0f, 1.0f, 1.0f, ambient};
        glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, constant);
    }
}
