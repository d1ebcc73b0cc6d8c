/*
 * Turns a Combiner into fixed-function texture state: setupOf looks up the RGB function and its
 * arguments, and setTextureCombiner writes them to one unit. The active unit is shared GL state,
 * so the binding and constant colour set afterwards land on the unit that call selected.
 * resetTextureUnits returns to a single modulating unit.
 */
#include "gl/combiners.h"

#include <GL/glext.h>

namespace {

// Entries k of source and operand together make argument k. GL_REPLACE reads one argument,
// GL_MODULATE, GL_ADD and the dot product read two, and GL_INTERPOLATE_ARB reads three; surplus
// entries are still written but have no effect.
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
        // Computes arg0 x arg2 + arg1 x (1 - arg2). With ambient 0.2, a previous value of 0.5
        // gives 0.2 + 0.5 x 0.8 = 0.6.
        case Combiner::AmbientInterpolate:
            return {GL_INTERPOLATE_ARB,
                    {GL_CONSTANT_ARB, GL_PREVIOUS_ARB, GL_CONSTANT_ARB},
                    {GL_SRC_COLOR, GL_SRC_COLOR, GL_SRC_ALPHA},
                    true};
        // The alpha operand spreads ambient over all three channels; the constant's own colour
        // would add white.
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

void setTextureCombiner(const GlCaps& caps, int unit, int combineRgb, int source0, int operand0,
                        int source1, int operand1, int source2, int operand2) {
    // The pointer is called untested, so caps must come from a probe that resolved it. The unit
    // stays active on return.
    caps.glActiveTextureARB(GL_TEXTURE0_ARB + unit);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE_ARB);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB_ARB, combineRgb);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB_ARB, source0);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB_ARB, operand0);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_RGB_ARB, source1);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_RGB_ARB, operand1);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE2_RGB_ARB, source2);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND2_RGB_ARB, operand2);
}

void resetTextureUnits(const GlCaps& caps) {
    for (int unit = 1; unit < caps.maxTextureUnits; ++unit) {
        caps.glActiveTextureARB(GL_TEXTURE0_ARB + unit);
        glDisable(GL_TEXTURE_2D);
    }
    // Unit 0 comes last so that it is the active one afterwards.
    setTextureCombiner(caps, 0, GL_MODULATE, GL_PREVIOUS_ARB, GL_SRC_COLOR, GL_TEXTURE,
                       GL_SRC_COLOR, GL_TEXTURE, GL_SRC_ALPHA);
}

void useCombiner(const GlCaps& caps, int unit, Combiner combiner, GLuint texture, float ambient) {
    const CombinerSetup setup = setupOf(combiner);
    setTextureCombiner(caps, unit, setup.function, setup.source[0], setup.operand[0],
                       setup.source[1], setup.operand[1], setup.source[2], setup.operand[2]);
    if (texture != 0) {
        glBindTexture(GL_TEXTURE_2D, texture);
    }
    if (setup.usesConstant) {
        // White in RGB and ambient in alpha let each set-up pick either through its operand.
        const GLfloat constant[4] = {1.0f, 1.0f, 1.0f, ambient};
        glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, constant);
    }
}
