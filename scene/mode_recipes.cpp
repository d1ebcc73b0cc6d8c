// The lighting modes as the viewer steps through them: each handles its parameter keys, names
// itself on the status lines and hands the drawing to the globe or the model recipe.

#include <GL/gl.h>

#include <cmath>
#include <iostream>

#include "app/gl_caps.h"
#include "app/input_state.h"
#include "app/settings.h"
#include "font/bitmap_font.h"
#include "geometry/sphere.h"
#include "model3ds/model3ds.h"
#include "platform/platform.h"
#include "platform/virtual_keys.h"
#include "scene/demo_state.h"
#include "scene/frame_control.h"
#include "scene/mode_texts.h"
#include "scene/scene.h"
#include "scene/status_text.h"
#include "scene/text_drawing.h"
#include "scene/twin/twin_frame.h"

bool Scene::drawCurrentMode() {
    switch (demoState.mode) {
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
    headerText = modeHeaderText(demoState);
    glEnable(GL_LIGHT0);
    applyDivisionKeys(demoState, inputState);
    phaseText = modePhaseText(demoState, false);
    const int phase = demoState.phase;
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
        const bool separate = phase == 5 && glCaps.hasSeparateSpecularColor;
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
    if (phase == 5 && !glCaps.hasSeparateSpecularColor) {
        glColor3f(1.0f, 0.0f, 0.0f);
        font->print(13, 3,
                    inLanguage("Extension GL_EXT_separate_specular_color unsupported !",
                               "Rozsirenie GL_EXT_separate_specular_color nepodporovane !"),
                    1);
    }
}

// The fixed-function modes draw the object with normals, textured or not, under GL_LIGHT0.
void Scene::drawPlainObject(bool textured) {
    if (demoState.showModel) {
        modelDraw(textured ? 1 : 0);
        return;
    }
    if (textured) {
        glBindTexture(GL_TEXTURE_2D, baseTexture.textureName);
    }
    globeSphere();
}

bool Scene::drawMode2() {
    headerText = modeHeaderText(demoState);
    phaseText = modePhaseText(demoState, false);
    drawLitObject();
    return !regenerateNormalMap();
}

// Held M or N in mode 2: a new normal map of the globe with 1.3 times (or 1/1.3 times) the
// strength. It takes far longer than a frame, so a notice goes on screen first, and the frame
// ends here: no marker, no stored light, no timing, no text.
bool Scene::regenerateNormalMap() {
    const float factor = strengthFactor(inputState);
    if (factor == 0.0f) {
        return false;
    }
    glColor3f(0.5f, 0.8f, 0.5f);
    font->beginText();
    font->printAtPixel(10, 560, inLanguage("Creating normal texture", "Vytvaram normalovu texturu"),
                       0, 2.0f, 2.0f);
    font->endText();
    platform().swapBuffers();
    // No upper limit, but held long enough the strength would overflow to infinity and the
    // map to meaningless bytes; it stays at the last finite value instead.
    const float strength = demoState.dot3Strength * factor;
    if (std::isfinite(strength)) {
        demoState.dot3Strength = strength;
    }
    normalMapTexture.loadNormalMap(normalMapTexture.fileName, true, TextureFilter::MipmapLinear,
                                   false, demoState.dot3Strength, "", true);
    return true;
}

void Scene::drawMode3() {
    applyAmbientKeys(demoState, inputState, frameRate);
    headerText = modeHeaderText(demoState);
    // The globe needs a third unit for the base texture to fit in one pass.
    const bool twoPass = demoState.phase == 5 && !threeUnitBaseModulate();
    phaseText = modePhaseText(demoState, twoPass);
    drawLitObject();
}

bool Scene::threeUnitBaseModulate() const {
    return !demoState.showModel && glCaps.maxTextureUnits > 2;
}

void Scene::drawMode4() {
    if (demoState.phase == 3) {
        applyExponentKeys(demoState, inputState);
    } else if (hasParameterLine(demoState)) {
        applySelectedParameterKeys(demoState, inputState, frameRate,
                                   parameterLineHasAmbient(demoState));
    }
    headerText = modeHeaderText(demoState);
    phaseText = modePhaseText(demoState, false);
    drawLitObject();
    drawParameterLine();
}

void Scene::drawMode5() {
    if (hasParameterLine(demoState)) {
        applySelectedParameterKeys(demoState, inputState, frameRate,
                                   parameterLineHasAmbient(demoState));
    }
    headerText = modeHeaderText(demoState);
    phaseText = modePhaseText(demoState, false);
    drawLitObject();
    drawParameterLine();
}

// Shader twin hook: the chosen renderer draws the object; the recipes below are the fixed one.
void Scene::drawLitObject() {
    std::string message;
    prepareTwin(demoState.rendering, twin, shadingLanguageVersion(), std::cerr, currentLanguage,
                message);
    TwinFrame frame;
    frame.showModel = demoState.showModel;
    frame.mode = demoState.mode;
    frame.phase = demoState.phase;
    frame.globe = {normalMapTexture.textureName, baseTexture.textureName, demoState.divisionN,
                   demoState.divisionM};
    frame.model = model;
    frame.lighting = {lightPosition, eyePosition, demoState.ambient, demoState.specular,
                      demoState.specularExponent};
    drawWithRenderer(demoState.rendering, twin.get(), frame, [this] { drawFixedLitObject(); });
}

void Scene::drawFixedLitObject() {
    const bool onModel = demoState.showModel;
    switch (demoState.mode) {
        case 2:
            onModel ? drawModelMode2() : drawGlobeMode2();
            return;
        case 3:
            onModel ? drawModelMode3() : drawGlobeMode3();
            return;
        case 4:
            onModel ? drawModelMode4() : drawGlobeMode4();
            return;
        default:
            onModel ? drawModelMode5() : drawGlobeMode5();
            return;
    }
}

// Shader twin hook: G steps fixed -> twin -> difference; a refusal is shown once.
void Scene::applyRendererKey() {
    if (!takeKey(inputState, 'G')) {
        return;
    }
    std::string message;
    stepRenderer(demoState.rendering, twin, shadingLanguageVersion(), std::cerr, currentLanguage,
                 message);
    if (!message.empty()) {
        platform().messageBox("Lumivale", message, MessageButtons::Ok, MessageIcon::Information,
                              MessageOwner::Window);
    }
}

// Screenshots leave it out: a frame with F12 held draws no parameter line.
void Scene::drawParameterLine() {
    if (!hasParameterLine(demoState) || keyHeld(inputState, VK_F12)) {
        return;
    }
    glColor3f(1.0f, 1.0f, 1.0f);
    font->beginText();
    drawTextItems(*font, parameterLine(demoState));
    font->endText();
}

void Scene::globeSphere() {
    ++geometryPasses;
    drawSphere(demoState.divisionN, demoState.divisionM);
}

void Scene::globeLightVectors() {
    ++geometryPasses;
    drawSphereLightVectors(demoState.divisionN, demoState.divisionM, lightPosition);
}

void Scene::globeHalfVectors() {
    ++geometryPasses;
    drawSphereHalfVectors(demoState.divisionN, demoState.divisionM, lightPosition);
}

void Scene::modelDraw(int textureMode) {
    ++geometryPasses;
    model->draw(textureMode, false);
}

void Scene::modelDiffuse(unsigned stage) {
    ++geometryPasses;
    model->drawDiffusePass(lightPosition, stage);
}

// The exponent passes and, below full intensity, the scaling pass of stage 4.
void Scene::modelSpecular(int stage) {
    geometryPasses += stage >= 3 ? demoState.specularExponent : 1;
    if (stage == 4 && demoState.specular < 0.99f) {
        ++geometryPasses;
    }
    model->drawSpecularPass(lightPosition, eyePosition, stage, demoState.specularExponent,
                            demoState.specular);
}
