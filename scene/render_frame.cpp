// One frame of the demo, step by step: keys, camera, light, the recipe of the current mode and
// phase, the light marker, the screenshot, timing and the texts.

#include <GL/gl.h>

#include "app/input_state.h"
#include "app/settings.h"
#include "camera/camera.h"
#include "font/bitmap_font.h"
#include "geometry/matrix4.h"
#include "platform/virtual_keys.h"
#include "scene/demo_state.h"
#include "scene/frame_control.h"
#include "scene/scene.h"
#include "scene/status_text.h"
#include "scene/text_drawing.h"
#include "scene/twin/renderer_texts.h"

void Scene::renderFrame() {
    // A scene whose construction stopped early is only ever destroyed.
    if (font == nullptr || model == nullptr || modelCamera == nullptr || globeCamera == nullptr) {
        return;
    }
    DemoState& state = demoState;
    applyLanguageKey(inputState);
    applyViewKey(state, inputState);
    chooseCamera();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!state.showModel) {
        applyCameraTypeChange();
    }

    glLoadIdentity();
    currentCamera->update(frameRate, state.showModel ? Walk : state.cameraType);

    applyModeAndPhaseKeys(state, inputState);
    applyRendererKey();  // shader twin hook
    const Vector3 storedLight =
        state.showModel ? state.modelLightPosition : state.globeLightPosition;
    lightPosition = placeLight(state, inputState, storedLight, frameRate, currentCamera->position);
    setFixedFunctionLight();
    eyePosition = viewerPosition();

    if (!drawCurrentMode()) {
        return;
    }

    // The marker is lit by a light shining along the view, whatever the demo's light does.
    const GLfloat headLight[4] = {-currentCamera->forward.x, -currentCamera->forward.y,
                                  -currentCamera->forward.z, 0.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, headLight);
    drawLightMarker(lightPosition, 0.1f, 1.0f, 1.0f, 1.0f);
    glDisable(GL_LIGHTING);
    (state.showModel ? state.modelLightPosition : state.globeLightPosition) = lightPosition;
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);

    // Before any text, so that screenshots show the picture alone.
    if (takeKey(inputState, VK_F12)) {
        takeScreenshot();
    }

    glEnable(GL_TEXTURE_2D);
    font->beginText();
    // A clock that has not moved (a coarse millisecond clock on a fast frame) would make the
    // rate infinite and every per-second step zero; keep the last rate instead.
    const float elapsed = timer.elapsedSeconds();
    if (elapsed > 0.0f) {
        frameRate = 1.0f / elapsed;
    }
    timer.restart();
    rateMeter.update(1.0f / frameRate, 0.2f);
    drawTexts();
    font->endText();
}

void Scene::chooseCamera() {
    if (!demoState.showModel) {
        // R belongs to the globe camera's own bindings.
        currentCamera = globeCamera;
        return;
    }
    currentCamera = modelCamera;
    if (takeKey(inputState, 'R')) {
        modelCamera->reset();
        modelCamera->position = Vector3(0.0f, 1.0f, 10.0f);
        modelCamera->forward = Vector3(0.0f, 0.0f, -1.0f);
        modelCamera->right = Vector3(1.0f, 0.0f, 0.0f);
        modelCamera->up = Vector3(0.0f, 1.0f, 0.0f);
    }
}

void Scene::applyCameraTypeChange() {
    if (!applyCameraTypeKey(demoState, inputState)) {
        return;
    }
    globeCamera->orbitButtons = (demoState.cameraType & Orbit) != 0;
    globeCamera->bindDefaultKeys();
    globeCamera->reset();
}

// GL_LIGHT0 for the fixed-function mode, placed under the camera's view transform.
void Scene::setFixedFunctionLight() {
    const float a = demoState.ambient;
    const GLfloat ambient[4] = {a, a, a, 1.0f};
    const GLfloat diffuse[4] = {1.0f - a, 1.0f - a, 1.0f - a, 1.0f};
    const GLfloat specular[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    const GLfloat position[4] = {lightPosition.x, lightPosition.y, lightPosition.z, 1.0f};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glDisable(GL_LIGHTING);
    glDisable(GL_LIGHT0);
}

// The eye in world coordinates: the translation of the inverse view transform.
Vector3 Scene::viewerPosition() const {
    Matrix4 view;
    glGetFloatv(GL_MODELVIEW_MATRIX, view.m);
    const Matrix4 world = view.inverse();
    return Vector3(world.m[12], world.m[13], world.m[14]);
}

void Scene::drawTexts() {
    drawTextItems(*font, statusLines(demoState, rateMeter.shownRate, headerText, phaseText));
    // Shader twin hook: the renderer's line, empty with fixed function.
    drawTextItems(*font, rendererStatusLine(demoState.rendering, demoState.mode, currentLanguage));
    if (!demoState.showModel) {
        if (applyMouseModeKey(demoState, inputState)) {
            if (demoState.mouseModeQ3) {
                currentCamera->enterQ3Mode();
            } else {
                currentCamera->enter3dsMode();
            }
        }
        drawTextItems(*font, cameraTexts(demoState));
    }
    if (keyHeld(inputState, 'H')) {
        drawHelpPage();
    }
}

void Scene::drawHelpPage() {
    // A translucent black panel over everything below the frame-rate row.
    glDisable(GL_TEXTURE_2D);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(0.0f, 0.0f, 0.0f, 0.6f);
    glLoadIdentity();
    glBegin(GL_QUADS);
    glVertex2i(0, 0);
    glVertex2i(800, 0);
    glVertex2i(800, 584);
    glVertex2i(0, 584);
    glEnd();

    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_COLOR);
    glEnable(GL_TEXTURE_2D);
    drawTextItems(*font, helpPageLines());
}
