// The lighting recipes on the globe: the sphere meshes carry the tangent-space light or half
// vector in their vertex colours, the scene's normal map and colour texture sit on the units.

#include <GL/gl.h>

#include "gl/combiners.h"
#include "model_gl/model3ds.h"
#include "scene/demo_state.h"
#include "scene/scene.h"

namespace {

void startOffsetPass(GLenum sourceFactor, GLenum destinationFactor) {
    glPolygonOffset(-1.0f, -1.0f);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_BLEND);
    glBlendFunc(sourceFactor, destinationFactor);
}

void endOffsetPass() {
    glDisable(GL_BLEND);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

}  // namespace

void Scene::drawGlobeMode2() {
    const float ambient = demo.ambient;
    switch (demo.phase) {
        case 1:
            useCombiner(caps, 0, Combiner::ShowTexture, normalMapTexture.name(), ambient);
            break;
        case 2:
            // The colour texture is not read, but a unit without a complete texture would be
            // skipped altogether.
            useCombiner(caps, 0, Combiner::ShowVertexColour, baseTexture.name(), ambient);
            break;
        case 3:
            useCombiner(caps, 0, Combiner::Dot3, normalMapTexture.name(), ambient);
            break;
        default:
            useCombiner(caps, 0, Combiner::Dot3, normalMapTexture.name(), ambient);
            useCombiner(caps, 1, Combiner::Modulate, baseTexture.name(), ambient);
            break;
    }
    globeLightVectors();
    resetTextureUnits(caps);
}

void Scene::drawGlobeMode3() {
    const float ambient = demo.ambient;
    const GLuint normalMap = normalMapTexture.name();
    const GLuint base = baseTexture.name();
    switch (demo.phase) {
        case 1:
        case 2:
        case 3:
            drawGlobeMode2();
            return;
        case 4:
        case 6:
            useCombiner(caps, 0, Combiner::Dot3, normalMap, ambient);
            useCombiner(caps, 1,
                        demo.phase == 4 ? Combiner::AmbientInterpolate : Combiner::AmbientAdd, base,
                        ambient);
            globeLightVectors();
            resetTextureUnits(caps);
            return;
        case 5:
            useCombiner(caps, 0, Combiner::Dot3, normalMap, ambient);
            useCombiner(caps, 1, Combiner::AmbientInterpolate, base, ambient);
            if (threeUnitBaseModulate()) {
                useCombiner(caps, 2, Combiner::Modulate, base, ambient);
                globeLightVectors();
                resetTextureUnits(caps);
                return;
            }
            // Two units: the lit term first, then the base texture multiplied in.
            globeLightVectors();
            resetTextureUnits(caps);
            glEnable(GL_BLEND);
            glBlendFunc(GL_ZERO, GL_SRC_COLOR);
            useCombiner(caps, 0, Combiner::ShowTexture, base, ambient);
            globeLightVectors();
            resetTextureUnits(caps);
            glDisable(GL_BLEND);
            return;
        default:
            useCombiner(caps, 0, Combiner::Dot3, normalMap, ambient);
            useCombiner(caps, 1, Combiner::Modulate, base, ambient);
            globeLightVectors();
            resetTextureUnits(caps);
            glEnable(GL_BLEND);
            glBlendFunc(GL_ONE, GL_ONE);
            useCombiner(caps, 0, Combiner::BaseTimesAmbient, base, ambient);
            globeLightVectors();
            resetTextureUnits(caps);
            glDisable(GL_BLEND);
            return;
    }
}

// (N.H)^exponent: the first pass writes N.H, every further pass multiplies by it again.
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
}

// Multiplies what SpecularPower left by the specular intensity.
void Scene::globeSpecularScale() {
    startOffsetPass(GL_ZERO, GL_SRC_COLOR);
    const float s = demo.specular;
    glColor3f(s, s, s);
    glDisable(GL_TEXTURE_2D);
    globeSphere();
    glEnable(GL_TEXTURE_2D);
    endOffsetPass();
}

void Scene::globeDiffuseAddPass() {
    startOffsetPass(GL_ONE, GL_ONE);
    useCombiner(caps, 0, Combiner::Dot3, normalMapTexture.name(), demo.ambient);
    useCombiner(caps, 1, Combiner::Modulate, baseTexture.name(), demo.ambient);
    globeLightVectors();
    resetTextureUnits(caps);
    endOffsetPass();
}

void Scene::globeAmbientBasePass() {
    startOffsetPass(GL_ONE, GL_ONE);
    useCombiner(caps, 0, Combiner::BaseTimesAmbient, baseTexture.name(), demo.ambient);
    globeLightVectors();
    resetTextureUnits(caps);
    endOffsetPass();
}

void Scene::drawGlobeMode4() {
    switch (demo.phase) {
        case 1:
            useCombiner(caps, 0, Combiner::ShowTexture, normalMapTexture.name(), demo.ambient);
            globeLightVectors();
            resetTextureUnits(caps);
            return;
        case 2:
            useCombiner(caps, 0, Combiner::ShowVertexColour, baseTexture.name(), demo.ambient);
            globeHalfVectors();
            resetTextureUnits(caps);
            return;
        case 3:
            globeSpecularPower();
            glDisable(GL_BLEND);
            return;
        case 4:
            globeSpecularPower();
            globeSpecularScale();
            return;
        default:
            globeSpecularPower();
            globeSpecularScale();
            globeAmbientBasePass();
            return;
    }
}

void Scene::drawGlobeMode5() {
    if (demo.phase == 1) {
        useCombiner(caps, 0, Combiner::Dot3, normalMapTexture.name(), demo.ambient);
        useCombiner(caps, 1, Combiner::Modulate, baseTexture.name(), demo.ambient);
        globeLightVectors();
        resetTextureUnits(caps);
        return;
    }
    globeSpecularPower();
    globeSpecularScale();
    globeDiffuseAddPass();
    if (demo.phase >= 3) {
        globeAmbientBasePass();
    }
}
