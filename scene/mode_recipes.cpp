// The lighting modes as the viewer steps through them: each handles its parameter keys, names
// itself on the status lines and hands the drawing to the globe or the model recipe.

#include <GL/gl.h>

#include <cmath>

#include "font/bitmap_font.h"
#include "gl/sphere_drawing.h"
#include "model_gl/model3ds.h"
#include "platform/virtual_keys.h"
#include "scene/demo_state.h"
#include "scene/frame_control.h"
#include "scene/mode_texts.h"
#include "scene/scene.h"
#include "scene/status_text.h"
#include "scene/text_drawing.h"

bool Scene::drawCurrentMode() {
    switch (demo.mode) {
        case 1:
            drawMode1();
            return true;
        case 2:
            return drawMode2();
        case 3:
            drawMode3();
            return true;
        case 4:
            drawMode4();
            return true;
        default:
            drawMode5();
            return true;
    }
}

void Scene::drawMode1() {
    headerText = modeHeaderText(language, demo);
    glEnable(GL_LIGHT0);
    applyDivisionKeys(demo, input);
    phaseText = modePhaseText(language, demo, false);
    const int phase = demo.phase;
    glEnable(GL_LIGHTING);
    if (phase <= 3) {
        glDisable(GL_TEXTURE_2D);
        if (phase == 1) {
            glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        } else if (phase == 2) {
            glShadeModel(GL_FLAT);
        }
        drawPlainObject(false);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glShadeModel(GL_SMOOTH);
        glEnable(GL_TEXTURE_2D);
    } else {
        const bool separate = phase == 5 && caps.hasSeparateSpecularColor;
        if (separate) {
            glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
        }
        drawPlainObject(true);
        if (separate) {
            glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SINGLE_COLOR);
        }
    }
    glDisable(GL_LIGHTING);
    glDisable(GL_LIGHT0);
    // Drawn with lighting off, so that it shows in its own red.
    if (phase == 5 && !caps.hasSeparateSpecularColor) {
        glColor3f(1.0f, 0.0f, 0.0f);
        font->print(13, 3,
                    inLanguage(language, "Extension GL_EXT_separate_specular_color unsupported !",
                               "Rozsirenie GL_EXT_separate_specular_color nepodporovane !"),
                    1);
    }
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

bool Scene::drawMode2() {
    headerText = modeHeaderText(language, demo);
    phaseText = modePhaseText(language, demo, false);
    drawLitObject();
    return !regenerateNormalMap();
}

// Held M or N in mode 2: a new normal map of the globe with 1.3 times (or 1/1.3 times) the
// strength. It takes far longer than a frame, so a notice goes on screen first, and the frame
// ends here: no marker, no stored light, no timing, no text.
bool Scene::regenerateNormalMap() {
    const float factor = strengthFactor(input);
    if (factor == 0.0f) {
        return false;
    }
    glColor3f(0.5f, 0.8f, 0.5f);
    font->beginText();
    font->printAtPixel(
        10, 560, inLanguage(language, "Creating normal texture", "Vytvaram normalovu texturu"), 0,
        2.0f, 2.0f);
    font->endText();
    platform.swapBuffers();
    // No upper limit, but held long enough the strength would overflow to infinity and the
    // map to meaningless bytes; it stays at the last finite value instead.
    const float strength = demo.dot3Strength * factor;
    if (std::isfinite(strength)) {
        demo.dot3Strength = strength;
    }
    NormalMapOptions options;
    options.strength = demo.dot3Strength;
    normalMapTexture.loadNormalMap(normalMapTexture.fileName, options, caps, report);
    return true;
}

void Scene::drawMode3() {
    applyAmbientKeys(demo, input, frameRate);
    headerText = modeHeaderText(language, demo);
    // The globe needs a third unit for the base texture to fit in one pass.
    const bool twoPass = demo.phase == 5 && !threeUnitBaseModulate();
    phaseText = modePhaseText(language, demo, twoPass);
    drawLitObject();
}

bool Scene::threeUnitBaseModulate() const {
    return !demo.showModel && caps.maxTextureUnits > 2;
}

void Scene::drawMode4() {
    if (demo.phase == 3) {
        applyExponentKeys(demo, input);
    } else if (hasParameterLine(demo)) {
        applySelectedParameterKeys(demo, input, frameRate, parameterLineHasAmbient(demo));
    }
    headerText = modeHeaderText(language, demo);
    phaseText = modePhaseText(language, demo, false);
    drawLitObject();
    drawParameterLine();
}

void Scene::drawMode5() {
    if (hasParameterLine(demo)) {
        applySelectedParameterKeys(demo, input, frameRate, parameterLineHasAmbient(demo));
    }
    headerText = modeHeaderText(language, demo);
    phaseText = modePhaseText(language, demo, false);
    drawLitObject();
    drawParameterLine();
}

// Screenshots leave it out: a frame with F12 held draws no parameter line.
void Scene::drawParameterLine() {
    if (!hasParameterLine(demo) || keyHeld(input, VK_F12)) {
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

void Scene::globeLightVectors() {
    ++geometryPasses;
    drawSphereLightVectors(caps, currentGlobeMesh(), lightPosition);
}

void Scene::globeHalfVectors() {
    ++geometryPasses;
    drawSphereHalfVectors(caps, currentGlobeMesh(), lightPosition);
}

void Scene::modelDraw(ModelTexturing texturing) {
    ++geometryPasses;
    model->draw(texturing, MaterialUse::Ignore);
}

void Scene::modelDiffuse(int stage) {
    ++geometryPasses;
    model->drawDiffusePass(lightPosition, stage);
}

// The exponent passes and, below full intensity, the scaling pass of stage 4.
void Scene::modelSpecular(int stage) {
    geometryPasses += stage >= 3 ? demo.specularExponent : 1;
    if (stage == 4 && demo.specular < 0.99f) {
        ++geometryPasses;
    }
    model->drawSpecularPass(lightPosition, eyePosition, stage, demo.specularExponent,
                            demo.specular);
}
