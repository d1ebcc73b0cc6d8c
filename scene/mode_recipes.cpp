// The current phase as the phase table gives it: its texts on the status lines, its recipe
// drawn pass by pass in the view shown (or by the shader twin), and its parameter line.

#include <GL/gl.h>

#include "font/bitmap_font.h"
#include "gl/sphere_drawing.h"
#include "scene/phase_table.h"
#include "scene/phase_texts.h"
#include "scene/scene.h"
#include "scene/status_text.h"
#include "scene/text_drawing.h"

namespace {

// A pass onto the picture below it blends and, for a non-zero offset, is pulled in front of the
// passes before it.
void startBlendedPass(Blend blend, float offset) {
    if (offset != 0.0f) {
        glPolygonOffset(offset, offset);
        glEnable(GL_POLYGON_OFFSET_FILL);
    }
    glEnable(GL_BLEND);
    if (blend == Blend::Multiply) {
        glBlendFunc(GL_ZERO, GL_SRC_COLOR);
    } else {
        glBlendFunc(GL_ONE, GL_ONE);
    }
}

void endBlendedPass(float offset) {
    glDisable(GL_BLEND);
    if (offset != 0.0f) {
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
}

}  // namespace

void Scene::drawPhase(bool screenshotFrame) {
    const PhaseEntry& entry = phaseEntry(demo);
    const Recipe& recipe = recipeFor(entry, viewOf(demo), caps, demo.fixes.choice);
    headerText = headerLine(language, demo);
    phaseText = phaseLine(language, demo, recipe);
    if (entry.twin) {
        drawLitObject(entry, recipe);
    } else {
        drawRecipe(recipe);
    }
    // Drawn with lighting off, so that it shows in its own red.
    if (recipe.notice != nullptr) {
        glColor3f(1.0f, 0.0f, 0.0f);
        font->print(13, 3, inLanguage(language, recipe.notice->english, recipe.notice->slovak), 1);
    }
    drawParameterLine(screenshotFrame);
}

void Scene::drawRecipe(const Recipe& recipe) {
    for (const RecipePass& step : recipe.passes) {
        const Blend blend = blendOf(step.pass);
        if (blend != Blend::Replace) {
            startBlendedPass(blend, step.offset);
        }
        if (drawShadedPass(step.pass)) {
            // Mode 1 draws alike in both views.
        } else if (demo.showModel) {
            drawModelPass(step.pass, recipe.vectors);
        } else {
            drawGlobePass(step.pass, recipe.vectors);
        }
        if (blend != Blend::Replace) {
            endBlendedPass(step.offset);
        }
    }
}

// Mode 1, the fixed-function reference: the object with normals under GL_LIGHT0. False for the
// other passes, which draw nothing here.
bool Scene::drawShadedPass(Pass pass) {
    switch (pass) {
        case Pass::WireFrame:
        case Pass::FlatShading:
        case Pass::Smooth:
        case Pass::Textured:
        case Pass::SeparateSpecular:
            break;
        default:
            return false;
    }
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHTING);
    switch (pass) {
        case Pass::WireFrame:
        case Pass::FlatShading:
        case Pass::Smooth:
            glDisable(GL_TEXTURE_2D);
            if (pass == Pass::WireFrame) {
                glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
            } else if (pass == Pass::FlatShading) {
                glShadeModel(GL_FLAT);
            }
            drawPlainObject(false);
            glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
            glShadeModel(GL_SMOOTH);
            glEnable(GL_TEXTURE_2D);
            break;
        case Pass::SeparateSpecular:
            glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
            drawPlainObject(true);
            glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SINGLE_COLOR);
            break;
        default:
            drawPlainObject(true);
            break;
    }
    glDisable(GL_LIGHTING);
    glDisable(GL_LIGHT0);
    return true;
}

// The fixed-function modes draw the object with normals, textured or not, under GL_LIGHT0.
void Scene::drawPlainObject(bool textured) {
    if (demo.showModel) {
        modelDraw(textured ? ModelTexturing::OwnTextures : ModelTexturing::Untextured);
        return;
    }
    if (textured) {
        glBindTexture(GL_TEXTURE_2D, baseTexture.name());
    }
    globeSphere();
}

// It takes far longer than a frame, so the notice goes on screen first, and the frame ends
// here: no marker, no stored light, no timing, no text.
void Scene::showNormalMapNotice() {
    glColor3f(0.5f, 0.8f, 0.5f);
    font->beginText();
    font->printAtPixel(
        10, 560, inLanguage(language, "Creating normal texture", "Vytvaram normalovu texturu"), 0,
        2.0f, 2.0f);
    font->endText();
    platform.swapBuffers();
}

// The strength that was tried counts as built: a height map that can no longer be read is
// reported once per strength, not again in every frame.
void Scene::keepNormalMapStrength() {
    if (demo.dot3Strength == normalMapStrength) {
        return;
    }
    normalMapStrength = demo.dot3Strength;
    NormalMapOptions options;
    options.strength = normalMapStrength;
    options.texture.levels = normalMapLevels;
    // The height map is decoded again only when its file has changed on disk since.
    normalMapTexture.loadNormalMap(normalMapTexture.fileName, options, caps, report, keptHeightMap);
}

// Screenshots leave it out: a frame with F12 held draws no parameter line.
void Scene::drawParameterLine(bool screenshotFrame) {
    if (!hasParameterLine(demo) || screenshotFrame) {
        return;
    }
    glColor3f(1.0f, 1.0f, 1.0f);
    font->beginText();
    drawTextItems(*font, parameterLine(language, demo));
    font->endText();
}

// The arrays are made again only when the division keys have changed the grid.
const SphereMesh& Scene::currentGlobeMesh() {
    if (globeMesh.divisionN != demo.divisionN || globeMesh.divisionM != demo.divisionM) {
        globeMesh = sphereMesh(demo.divisionN, demo.divisionM);
    }
    return globeMesh;
}

void Scene::globeSphere() {
    ++geometryPasses;
    drawSphere(currentGlobeMesh());
}

void Scene::globeLightVectors(bool cube) {
    ++geometryPasses;
    if (cube) {
        drawSphereCubeVectors(caps, currentGlobeMesh(), SphereVector::ToLight, lightPosition, 0);
    } else {
        drawSphereLightVectors(caps, currentGlobeMesh(), lightPosition);
    }
}

void Scene::globeHalfVectors(bool cube) {
    globeVectors(halfVectorsNow(cube), cube);
}

// For the camera's modelview as it is now: encoded as colours, or unencoded for the cube.
std::vector<Vector3> Scene::halfVectorsNow(bool cube) {
    const SphereVectorTarget target{SphereVector::Half, lightPosition, sphereEyePosition()};
    return cube ? sphereTangentVectors(currentGlobeMesh(), target)
                : sphereVectorColours(currentGlobeMesh(), target);
}

void Scene::globeVectors(const std::vector<Vector3>& vectors, bool cube) {
    ++geometryPasses;
    if (cube) {
        drawSphereCubeVectors(caps, currentGlobeMesh(), vectors, 0);
    } else {
        drawSphereColours(caps, currentGlobeMesh(), vectors);
    }
}

void Scene::modelDraw(ModelTexturing texturing) {
    ++geometryPasses;
    model->draw(texturing, MaterialUse::Ignore);
}

void Scene::modelDiffuse(DiffusePass pass, VectorSource source) {
    geometryPasses += model->drawDiffusePass(lightPosition, pass, source);
}

void Scene::modelSpecular(SpecularPass pass, VectorSource source) {
    geometryPasses += model->drawSpecularPass(lightPosition, eyePosition, pass,
                                              demo.specularExponent, demo.specular, source);
}
