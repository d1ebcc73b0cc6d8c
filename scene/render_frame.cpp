// One frame of the demo, step by step: keys, camera, light, the recipe of the current mode and
// phase, the light marker, the screenshot, timing and the texts.

#include <GL/gl.h>

#include "camera/camera.h"
#include "font/bitmap_font.h"
#include "geometry/matrix4.h"
#include "platform/virtual_keys.h"
#include "scene/demo_state.h"
#include "scene/frame_control.h"
#include "scene/phase_table.h"
#include "scene/scene.h"
#include "scene/status_text.h"
#include "scene/text_drawing.h"
#include "scene/twin/renderer_texts.h"

void Scene::renderFrame() {
    // A scene whose construction stopped early is only ever destroyed.
    if (!font || !model || !modelCamera || !globeCamera) {
        return;
    }
    // A strength set from outside the keys (a tool, a test) is built before anything is drawn;
    // a fix set so is made ready with the key's below.
    keepNormalMapStrength();
    FrameKeys keys = snapshotKeys(input);
    DemoState& state = demo;
    applyLanguageKey(keys, language);
    applyViewKey(state, keys);
    chooseCamera(keys);
    keepClippingPlanes();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!state.showModel) {
        applyCameraTypeChange(keys);
    }

    currentCamera->update(frameRate, state.showModel ? Walk : state.cameraType);
    glLoadMatrixf(currentCamera->viewMatrix().m);

    applyModeAndPhaseKeys(state, keys);
    applyRendererKey(keys);
    applyFixKey(keys);
    prepareFixes();
    lightPosition = placeFrameLight(state, keys);
    setFixedFunctionLight();
    eyePosition = viewerPosition();
    // Before the phase's texts, which show the values.
    const bool strengthStep = applyParameterKeys(state, keys, frameRate);

    drawPhase(keyHeld(keys, VK_F12));
    if (strengthStep) {
        // The picture of this frame still shows the old map behind the notice.
        showNormalMapNotice();
        keepNormalMapStrength();
        return;
    }

    // The marker is lit by a light shining along the view, whatever the demo's light does.
    const GLfloat headLight[4] = {-currentCamera->forward.x, -currentCamera->forward.y,
                                  -currentCamera->forward.z, 0.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, headLight);
    drawLightMarker(lightPosition, state.showModel ? modelView.length(0.1f) : 0.1f, 1.0f, 1.0f,
                    1.0f);
    glDisable(GL_LIGHTING);
    (state.showModel ? state.modelLightPosition : state.globeLightPosition) = storedLight;
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);

    // Before any text, so that screenshots show the picture alone.
    if (takeKey(keys, VK_F12)) {
        takeScreenshot();
    }
    // After the camera has moved in this frame; the new mode steers it from the next one.
    if (!state.showModel) {
        applyMouseModeChange(keys);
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
    drawTexts(keyHeld(keys, 'H'));
    font->endText();
}

void Scene::chooseCamera(FrameKeys& keys) {
    // The camera not shown may still hold the pointer in its q3 mode: it lets go of it with the
    // focus, as the one in use does in its update, but only the one in use takes it back.
    (demo.showModel ? globeCamera : modelCamera)->letGoOfPointerWithoutFocus();
    if (!demo.showModel) {
        // R belongs to the globe camera's own bindings.
        currentCamera = globeCamera.get();
        return;
    }
    currentCamera = modelCamera.get();
    if (takeKey(keys, 'R')) {
        placeModelCamera(Vector3(0.0f, 1.0f, 10.0f));
    }
}

Vector3 Scene::placeFrameLight(DemoState& state, FrameKeys& keys) {
    const ModelView view = state.showModel ? modelView : ModelView{};
    const Vector3 stored = state.showModel ? state.modelLightPosition : state.globeLightPosition;
    storedLight =
        placeLight(state, keys, stored, frameRate, view.fromModel(currentCamera->position));
    return view.toModel(storedLight);
}

void Scene::applyCameraTypeChange(FrameKeys& keys) {
    if (!applyCameraTypeKey(demo, keys)) {
        return;
    }
    globeCamera->orbitButtons = (demo.cameraType & Orbit) != 0;
    globeCamera->bindDefaultKeys();
    globeCamera->reset();
}

void Scene::applyMouseModeChange(FrameKeys& keys) {
    if (!applyMouseModeKey(demo, keys)) {
        return;
    }
    if (demo.mouseModeQ3) {
        currentCamera->enterQ3Mode();
    } else {
        currentCamera->enter3dsMode();
    }
}

// GL_LIGHT0 for the fixed-function mode, placed under the camera's view transform.
void Scene::setFixedFunctionLight() {
    const float a = demo.ambient;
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

void Scene::drawTexts(bool helpPage) {
    drawTextItems(*font, statusLines(language, demo, rateMeter.shownRate, headerText, phaseText));
    // The renderer's line; nothing with fixed function and no fix.
    drawTextItems(*font, rendererStatusLine(demo.rendering, phaseEntry(demo).twin, language,
                                            demo.fixes.choice, figures ? &*figures : nullptr));
    if (!demo.showModel) {
        drawTextItems(*font, cameraTexts(demo));
    }
    if (helpPage) {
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
    drawTextItems(*font, helpPageLines(language));
}
