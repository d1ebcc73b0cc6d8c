// The passes of the recipes on the globe: the sphere meshes carry the tangent-space light or half
// vector in their vertex colours, the scene's normal map and colour texture sit on the units.

#include <GL/gl.h>

#include "gl/combiners.h"
#include "scene/scene.h"

// (N.H)^exponent: the first draw writes N.H, every further draw multiplies by it again.
void Scene::globeSpecularPower() {
    const GLuint normalMap = normalMapTexture.name();
    useCombiner(caps, 0, Combiner::Dot3, normalMap, demo.ambient);
    globeHalfVectors();
    resetTextureUnits(caps);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ZERO, GL_SRC_COLOR);
    useCombiner(caps, 0, Combiner::Dot3, normalMap, demo.ambient);
    for (int pass = 1; pass < demo.specularExponent; ++pass) {
        globeHalfVectors();
    }
    resetTextureUnits(caps);
    glDisable(GL_BLEND);
}

void Scene::drawGlobePass(Pass pass) {
    const float ambient = demo.ambient;
    const GLuint normalMap = normalMapTexture.name();
    const GLuint base = baseTexture.name();
    switch (pass) {
        case Pass::NormalMap:
            useCombiner(caps, 0, Combiner::ShowTexture, normalMap, ambient);
            break;
        case Pass::LightVectors:
            // The colour texture is not read, but a unit without a complete texture would be
            // skipped altogether.
            useCombiner(caps, 0, Combiner::ShowVertexColour, base, ambient);
            break;
        case Pass::HalfVectors:
            useCombiner(caps, 0, Combiner::ShowVertexColour, base, ambient);
            globeHalfVectors();
            resetTextureUnits(caps);
            return;
        case Pass::Diffuse:
            useCombiner(caps, 0, Combiner::Dot3, normalMap, ambient);
            break;
        case Pass::DiffuseBase:
        case Pass::AddDiffuseBase:
            useCombiner(caps, 0, Combiner::Dot3, normalMap, ambient);
            useCombiner(caps, 1, Combiner::Modulate, base, ambient);
            break;
        case Pass::AmbientInterpolate:
            useCombiner(caps, 0, Combiner::Dot3, normalMap, ambient);
            useCombiner(caps, 1, Combiner::AmbientInterpolate, base, ambient);
            break;
        case Pass::AmbientInterpolateBase:
            useCombiner(caps, 0, Combiner::Dot3, normalMap, ambient);
            useCombiner(caps, 1, Combiner::AmbientInterpolate, base, ambient);
            useCombiner(caps, 2, Combiner::Modulate, base, ambient);
            break;
        case Pass::AmbientAdd:
            useCombiner(caps, 0, Combiner::Dot3, normalMap, ambient);
            useCombiner(caps, 1, Combiner::AmbientAdd, base, ambient);
            break;
        case Pass::SpecularPower:
            globeSpecularPower();
            return;
        case Pass::MultiplyBase:
            useCombiner(caps, 0, Combiner::ShowTexture, base, ambient);
            break;
        case Pass::AddAmbientBase:
            useCombiner(caps, 0, Combiner::BaseTimesAmbient, base, ambient);
            break;
        case Pass::ScaleSpecular: {
            const float s = demo.specular;
            glColor3f(s, s, s);
            glDisable(GL_TEXTURE_2D);
            globeSphere();
            glEnable(GL_TEXTURE_2D);
            return;
        }
        default:
            // Mode 1's passes, drawn alike in both views, and the model's ScaledSpecularPower
            // (the globe scales in a pass of its own, ScaleSpecular).
            return;
    }
    // The passes that draw the light vectors once under the units set up above.
    globeLightVectors();
    resetTextureUnits(caps);
}
