// The lighting recipes on the globe: the sphere meshes carry the tangent-space light or half
// vector in their vertex colours, the scene's normal map and colour texture sit on the units.

#include <GL/gl.h>

#include "model3ds/model3ds.h"
#include "scene/combiners.h"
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
    const float ambient = demoState.ambient;
    switch (demoState.phase) {
        case 1:
            useCombiner(0, Combiner::ShowTexture, normalMapTexture.textureName, ambient);
            break;
        case 2:
            // The colour texture is not read, but a unit without a complete texture would be
            // skipped altogether.
            useCombiner(0, Combiner::ShowVertexColour, baseTexture.textureName, ambient);
            break;
        case 3:
            useCombiner(0, Combiner::Dot3, normalMapTexture.textureName, ambient);
            break;
        default:
            useCombiner(0, Combiner::Dot3, normalMapTexture.textureName, ambient);
            useCombiner(1, Combiner::Modulate, baseTexture.textureName, ambient);
            break;
    }
    globeLightVectors();
    resetTextureUnits();
}

void Scene::drawGlobeMode3() {
    const float ambient = demoState.ambient;
    const GLuint normalMap = normalMapTexture.textureName;
    const GLuint base = baseTexture.textureName;
    switch (demoState.phase) {
        case 1:
        case 2:
        case 3:
            drawGlobeMode2();
            return;
        case 4:
        case 6:
            useCombiner(0, Combiner::Dot3, normalMap, ambient);
            useCombiner(1,
                        demoState.phase == 4 ? Combiner::AmbientInterpolate : Combiner::AmbientAdd,
                        base, ambient);
            globeLightVectors();
            resetTextureUnits();
            return;
        case 5:
            useCombiner(0, Combiner::Dot3, normalMap, ambient);
            useCombiner(1, Combiner::AmbientInterpolate, base, ambient);
            if (threeUnitBaseModulate()) {
                useCombiner(2, Combiner::Modulate, base, ambient);
                globeLightVectors();
                resetTextureUnits();
                return;
            }
            // Two units: the lit term first, then the base texture multiplied in.
            globeLightVectors();
            resetTextureUnits();
            glEnable(GL_BLEND);
            glBlendFunc(GL_ZERO, GL_SRC_COLOR);
            useCombiner(0, Combiner::ShowTexture, base, ambient);
            globeLightVectors();
            resetTextureUnits();
            glDisable(GL_BLEND);
            return;
        default:
            useCombiner(0, Combiner::Dot3, normalMap, ambient);
            useCombiner(1, Combiner::Modulate, base, ambient);
            globeLightVectors();
            resetTextureUnits();
            glEnable(GL_BLEND);
            glBlendFunc(GL_ONE, GL_ONE);
            useCombiner(0, Combiner::BaseTimesAmbient, base, ambient);
            globeLightVectors();
            resetTextureUnits();
            glDisable(GL_BLEND);
            return;
    }
}

// (N.H)^exponent: the first pass writes N.H, every further pass multiplies by it again.
void Scene::globeSpecularPower() {
    const GLuint normalMap = normalMapTexture.textureName;
    useCombiner(0, Combiner::Dot3, normalMap, demoState.ambient);
    globeHalfVectors();
    resetTextureUnits();
    glEnable(GL_BLEND);
    glBlendFunc(GL_ZERO, GL_SRC_COLOR);
    useCombiner(0, Combiner::Dot3, normalMap, demoState.ambient);
    for (int pass = 1; pass < demoState.specularExponent; ++pass) {
        globeHalfVectors();
    }
    resetTextureUnits();
}

// Multiplies what SpecularPower left by the specular intensity.
void Scene::globeSpecularScale() {
    startOffsetPass(GL_ZERO, GL_SRC_COLOR);
    const float s = demoState.specular;
    glColor3f(s, s, s);
    glDisable(GL_TEXTURE_2D);
    globeSphere();
    glEnable(GL_TEXTURE_2D);
    endOffsetPass();
}

void Scene::globeDiffuseAddPass() {
    startOffsetPass(GL_ONE, GL_ONE);
    useCombiner(0, Combiner::Dot3, normalMapTexture.textureName, demoState.ambient);
    useCombiner(1, Combiner::Modulate, baseTexture.textureName, demoState.ambient);
    globeLightVectors();
    resetTextureUnits();
    endOffsetPass();
}

void Scene::globeAmbientBasePass() {
    startOffsetPass(GL_ONE, GL_ONE);
    useCombiner(0, Combiner::BaseTimesAmbient, baseTexture.textureName, demoState.ambient);
    globeLightVectors();
    resetTextureUnits();
    endOffsetPass();
}

void Scene::drawGlobeMode4() {
    switch (demoState.phase) {
        case 1:
            useCombiner(0, Combiner::ShowTexture, normalMapTexture.textureName, demoState.ambient);
            globeLightVectors();
            resetTextureUnits();
            return;
        case 2:
            useCombiner(0, Combiner::ShowVertexColour, baseTexture.textureName, demoState.ambient);
            globeHalfVectors();
            resetTextureUnits();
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
    if (demoState.phase == 1) {
        useCombiner(0, Combiner::Dot3, normalMapTexture.textureName, demoState.ambient);
        useCombiner(1, Combiner::Modulate, baseTexture.textureName, demoState.ambient);
        globeLightVectors();
        resetTextureUnits();
        return;
    }
    globeSpecularPower();
    globeSpecularScale();
    globeDiffuseAddPass();
    if (demoState.phase >= 3) {
        globeAmbientBasePass();
    }
}
