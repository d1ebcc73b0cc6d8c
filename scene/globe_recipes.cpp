// The passes of the recipes on the globe: the sphere meshes carry the tangent-space light or half
// vector in their vertex colours (or, with the cube-map fix, as texture coordinates of the
// normalisation cube map on unit 0), the scene's normal map and colour texture sit on the units.

#include <GL/gl.h>

#include <vector>

#include "gl/combiners.h"
#include "gl/normalisation_cube_map.h"
#include "scene/scene.h"

// (N.H)^exponent: the first draw writes N.H, every further draw multiplies by it again. The
// half vectors are the same in every draw, so they are made once.
void Scene::globeSpecularPower(bool cube) {
    const GLuint normalMap = normalMapTexture.name();
    const Vectors vectors = cube ? Vectors::CubeMap : Vectors::VertexColours;
    const std::vector<Vector3> halfVectors = halfVectorsNow(cube);
    const GLuint cubeMap = globeCubeMap(Pass::SpecularPower, vectors);
    int unit = startCubeMapPass(caps, cubeMap);
    useCombiner(caps, unit, Combiner::Dot3, normalMap, demo.ambient);
    globeVectors(halfVectors, cube);
    endCubeMapPass(caps, cubeMap);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ZERO, GL_SRC_COLOR);
    unit = startCubeMapPass(caps, cubeMap);
    useCombiner(caps, unit, Combiner::Dot3, normalMap, demo.ambient);
    for (int pass = 1; pass < demo.specularExponent; ++pass) {
        globeVectors(halfVectors, cube);
    }
    endCubeMapPass(caps, cubeMap);
    glDisable(GL_BLEND);
}

GLuint Scene::globeCubeMap(Pass pass, Vectors vectors) const {
    return readsVectors(pass) ? vectorSource(vectors).cubeMap : 0;
}

void Scene::drawGlobePass(Pass pass, Vectors vectors) {
    const float ambient = demo.ambient;
    const GLuint normalMap = normalMapTexture.name();
    const GLuint base = baseTexture.name();
    if (pass == Pass::SpecularPower) {
        globeSpecularPower(vectors == Vectors::CubeMap);
        return;
    }
    // 1 behind the cube map, which then gives the pass its vectors; otherwise 0.
    const GLuint cubeMap = globeCubeMap(pass, vectors);
    const int unit = startCubeMapPass(caps, cubeMap);
    const bool cube = unit != 0;
    switch (pass) {
        case Pass::NormalMap:
            useCombiner(caps, 0, Combiner::ShowTexture, normalMap, ambient);
            break;
        case Pass::LightVectors:
        case Pass::HalfVectors:
            // The cube map's texel is shown as it is. The colour texture is not read, but a
            // unit without a complete texture would be skipped altogether.
            if (!cube) {
                useCombiner(caps, 0, Combiner::ShowVertexColour, base, ambient);
            }
            if (pass == Pass::HalfVectors) {
                globeHalfVectors(cube);
                endCubeMapPass(caps, cubeMap);
                return;
            }
            break;
        case Pass::Diffuse:
            useCombiner(caps, unit, Combiner::Dot3, normalMap, ambient);
            break;
        case Pass::DiffuseBase:
        case Pass::AddDiffuseBase:
            useCombiner(caps, unit, Combiner::Dot3, normalMap, ambient);
            useCombiner(caps, unit + 1, Combiner::Modulate, base, ambient);
            break;
        case Pass::AmbientInterpolate:
            useCombiner(caps, unit, Combiner::Dot3, normalMap, ambient);
            useCombiner(caps, unit + 1, Combiner::AmbientInterpolate, base, ambient);
            break;
        case Pass::AmbientInterpolateBase:
            useCombiner(caps, unit, Combiner::Dot3, normalMap, ambient);
            useCombiner(caps, unit + 1, Combiner::AmbientInterpolate, base, ambient);
            useCombiner(caps, unit + 2, Combiner::Modulate, base, ambient);
            break;
        case Pass::AmbientAdd:
            useCombiner(caps, unit, Combiner::Dot3, normalMap, ambient);
            useCombiner(caps, unit + 1, Combiner::AmbientAdd, base, ambient);
            break;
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
    globeLightVectors(cube);
    endCubeMapPass(caps, cubeMap);
}
