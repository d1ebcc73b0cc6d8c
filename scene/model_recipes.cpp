// The passes of the recipes on the 3DS model: its own passes set up unit 0 from the model's
// colour textures and normal maps; the scene adds the ambient unit and the passes that draw the
// plain model over them.

#include <GL/gl.h>

#include "gl/combiners.h"
#include "scene/scene.h"

namespace {

// Objects the bump passes leave out (a colour texture but no coordinates) are drawn untextured
// in the current colour, which the bump passes leave at the last vertex's encoded vector. Give
// them what a white base texture would give instead; every other object ignores the colour in
// these passes.
void colourUntexturedObjects(float value) {
    glColor3f(value, value, value);
}

}  // namespace

void Scene::drawModelPass(Pass pass, Vectors vectors) {
    const float ambient = demo.ambient;
    // The model's passes put the cube map on unit 0 themselves, and their own units after it.
    const VectorSource source = vectorSource(vectors);
    switch (pass) {
        case Pass::NormalMap:
            modelDiffuse(DiffusePass::NormalMap, source);
            return;
        case Pass::LightVectors:
            modelDiffuse(DiffusePass::LightVectors, source);
            return;
        case Pass::HalfVectors:
            modelSpecular(SpecularPass::HalfVectors, source);
            return;
        case Pass::Diffuse:
            modelDiffuse(DiffusePass::Diffuse, source);
            return;
        case Pass::DiffuseBase:
        case Pass::AddDiffuseBase:
            modelDiffuse(DiffusePass::DiffuseBase, source);
            return;
        case Pass::AmbientInterpolate:
        case Pass::AmbientAdd:
            // The model pass sets up N.L (unit 0, or 1 behind the cube map) and leaves the unit
            // after it to the ambient term.
            useCombiner(caps, source.cubeMap != 0 ? 2 : 1,
                        pass == Pass::AmbientInterpolate ? Combiner::AmbientInterpolate
                                                         : Combiner::AmbientAdd,
                        baseTexture.name(), ambient);
            modelDiffuse(DiffusePass::Diffuse, source);
            return;
        case Pass::SpecularPower:
            modelSpecular(SpecularPass::SpecularPower, source);
            return;
        case Pass::ScaledSpecularPower:
            modelSpecular(SpecularPass::ScaledSpecularPower, source);
            return;
        case Pass::MultiplyBase:
        case Pass::AddAmbientBase: {
            const bool multiply = pass == Pass::MultiplyBase;
            useCombiner(caps, 0, multiply ? Combiner::ShowTexture : Combiner::BaseTimesAmbient, 0,
                        ambient);
            colourUntexturedObjects(multiply ? 1.0f : ambient);
            modelDraw(ModelTexturing::OwnBases);
            resetTextureUnits(caps);
            return;
        }
        default:
            // Mode 1's passes, drawn alike in both views, and the globe's AmbientInterpolateBase
            // and ScaleSpecular: the model's passes take unit 0 per object and scale their own
            // highlight (ScaledSpecularPower).
            return;
    }
}
