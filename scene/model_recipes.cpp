// The lighting recipes on the 3DS model: its passes set up unit 0 from the model's own colour
// textures and normal maps; the scene adds the ambient unit, blending and the later passes.

#include <GL/gl.h>

#include "gl/combiners.h"
#include "model_gl/model3ds.h"
#include "scene/demo_state.h"
#include "scene/scene.h"

namespace {

// The model draws objects without a colour texture untextured, in the current colour, which
// the bump passes leave at the last vertex's encoded vector. Give them what a white base
// texture would give instead; textured objects ignore the colour in these passes.
void colourUntexturedObjects(float value) {
    glColor3f(value, value, value);
}

}  // namespace

void Scene::drawModelMode2() {
    modelDiffuse(demo.phase - 1);
}

void Scene::drawModelMode3() {
    const float ambient = demo.ambient;
    const GLuint base = baseTexture.name();
    switch (demo.phase) {
        case 1:
        case 2:
        case 3:
            modelDiffuse(demo.phase - 1);
            return;
        case 4:
        case 6:
            // The model pass sets up unit 0 and leaves unit 1 to the ambient term.
            useCombiner(caps, 1,
                        demo.phase == 4 ? Combiner::AmbientInterpolate : Combiner::AmbientAdd, base,
                        ambient);
            modelDiffuse(2);
            return;
        case 5:
            useCombiner(caps, 0, Combiner::Dot3, normalMapTexture.name(), ambient);
            useCombiner(caps, 1, Combiner::AmbientInterpolate, base, ambient);
            modelDiffuse(2);
            glEnable(GL_BLEND);
            glBlendFunc(GL_ZERO, GL_SRC_COLOR);
            useCombiner(caps, 0, Combiner::ShowTexture, 0, ambient);
            colourUntexturedObjects(1.0f);
            modelDraw(ModelTexturing::OwnTextures);
            resetTextureUnits(caps);
            glDisable(GL_BLEND);
            return;
        default:
            modelDiffuse(3);
            glEnable(GL_BLEND);
            glBlendFunc(GL_ONE, GL_ONE);
            useCombiner(caps, 0, Combiner::BaseTimesAmbient, 0, ambient);
            colourUntexturedObjects(ambient);
            modelDraw(ModelTexturing::OwnTextures);
            resetTextureUnits(caps);
            glDisable(GL_BLEND);
            return;
    }
}

// Base texture times ambient added on top, pulled forward by offset.
void Scene::modelAmbientPass(float offset) {
    glPolygonOffset(offset, offset);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    useCombiner(caps, 0, Combiner::BaseTimesAmbient, 0, demo.ambient);
    colourUntexturedObjects(demo.ambient);
    modelDraw(ModelTexturing::OwnTextures);
    resetTextureUnits(caps);
    glDisable(GL_BLEND);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void Scene::drawModelMode4() {
    static const int stages[] = {0, 1, 3, 4, 4};
    const int phase = demo.phase >= 1 && demo.phase <= 5 ? demo.phase : 5;
    modelSpecular(stages[phase - 1]);
    if (phase == 5) {
        modelAmbientPass(-2.0f);
    }
}

void Scene::drawModelMode5() {
    if (demo.phase == 1) {
        modelDiffuse(3);
        return;
    }
    modelSpecular(4);
    glPolygonOffset(-2.0f, -2.0f);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    modelDiffuse(3);
    glDisable(GL_BLEND);
    glDisable(GL_POLYGON_OFFSET_FILL);
    if (demo.phase >= 3) {
        modelAmbientPass(-3.0f);
    }
}
