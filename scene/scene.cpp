#include "scene/scene.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "app/gl_caps.h"
#include "app/settings.h"
#include "app/shell_state.h"
#include "camera/camera.h"
#include "font/bitmap_font.h"
#include "model3ds/model3ds.h"
#include "platform/platform.h"
#include "scene/demo_state.h"
#include "scene/screenshot.h"
#include "scene/status_text.h"
#include "scene/text_drawing.h"
#include "scene/twin/twin_renderer.h"

const char* const fontFileName = "data/font.bmp";
const char* const modelFileName = "data/024model/model.3ds";
const char* const globeTextureFileName = "data/Earth.jpg";
const char* const globeHeightMapFileName = "data/earth_NVIDIA_SDK.JPG";

Scene::Scene() {
    if (!queryGlCaps()) {
        loadFailed = true;
        return;
    }
    if (!checkRequirements()) {
        loadFailed = true;
        return;
    }
    font = new BitmapFont(fontFileName, loadFailed);
    if (loadFailed) {
        return;
    }
    frameRate = 200.0f;
    farPlane = 100.0f;
    cursorVisible = true;
    showStartScreen();

    model = new Model3ds(modelFileName, TextureFilter::MipmapLinear, false, false, true);
    baseTexture.load(globeTextureFileName, true, TextureFilter::MipmapLinear, false);
    // The strength lives in the demo state, which outlives a rebuild: a map built at 1.0 after
    // the user had changed it would contradict the strength on screen.
    normalMapTexture.loadNormalMap(globeHeightMapFileName, true, TextureFilter::MipmapLinear, false,
                                   demoState.dot3Strength, "", true);

    globeCamera = new Camera();
    modelCamera = new Camera();
    modelCamera->orbitButtons = false;
    modelCamera->enterQ3Mode();
    modelCamera->bindDefaultKeys();
    modelCamera->reset();
    modelCamera->position = Vector3(0.0f, 3.0f, 10.0f);
    modelCamera->forward = Vector3(0.0f, 0.0f, -1.0f);
    modelCamera->right = Vector3(1.0f, 0.0f, 0.0f);
    modelCamera->up = Vector3(0.0f, 1.0f, 0.0f);

    if (!loadFailed) {
        setupGlDefaults();
    }
}

Scene::~Scene() {
    delete model;
    delete font;
    delete modelCamera;
    delete globeCamera;
    if (!cursorVisible) {
        platform().showCursor(true);
    }
    // The two textures delete their GL objects as members, normal map first.
}

bool Scene::checkRequirements() {
    struct Requirement {
        bool met;
        const char* english;
        const char* slovak;
    };
    const Requirement requirements[] = {
        {glCaps.hasMultitexture, "GL_ARB_multitexture unsupported !",
         "GL_ARB_multitexture nepodporovany !"},
        {glCaps.maxTextureUnits > 1, "Only one texturing unit, requires minimal 2 units !",
         "Iba jedna texturovacia jednotka, pozadovane su minimalne 2!"},
        {glCaps.hasTextureEnvCombine, "GL_ARB_texture_env_combine unsupported !",
         "GL_ARB_texture_env_combine nepodporovany !"},
        {glCaps.hasTextureEnvDot3, "GL_ARB_texture_env_dot3 unsupported !",
         "GL_ARB_texture_env_dot3 nepodporovany !"},
    };
    for (const Requirement& requirement : requirements) {
        if (!requirement.met) {
            platform().messageBox("ERROR", inLanguage(requirement.english, requirement.slovak),
                                  MessageButtons::Ok, MessageIcon::None, MessageOwner::Window);
            return false;
        }
    }
    return true;
}

// Stays on screen while the slow loads run.
void Scene::showStartScreen() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    font->beginText();
    drawTextItems(*font, startScreenLines());
    font->endText();
    platform().swapBuffers();
}

void Scene::setupGlDefaults() {
    if (!cursorVisible) {
        platform().showCursor(false);
    }
    int width = settings.width;
    int height = settings.height;
    if (!settings.fullscreen) {
        platform().clientSize(width, height);
    }
    resize(width, height);

    glEnable(GL_TEXTURE_2D);
    glShadeModel(GL_SMOOTH);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    // The multi-pass recipes draw the same surface again and rely on equal depths passing.
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);

    const GLfloat modelAmbient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
    const GLfloat lightDiffuse[4] = {0.8f, 0.8f, 0.8f, 1.0f};
    const GLfloat lightPosition[4] = {0.0f, 0.0f, 1.0f, 0.0f};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, modelAmbient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, lightDiffuse);
    glLightfv(GL_LIGHT0, GL_POSITION, lightPosition);

    const GLfloat white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, white);
    glMaterialfv(GL_FRONT, GL_SPECULAR, white);
    glMaterialf(GL_FRONT, GL_SHININESS, 128.0f);

    glCullFace(GL_BACK);
    glColor3f(1.0f, 1.0f, 1.0f);
}

void Scene::resize(int width, int height) {
    viewportWidth = width;
    viewportHeight = height;
    applyProjection(width, height);
}

void Scene::applyProjection(int width, int height) {
    if (height == 0) {
        height = 1;
    }
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, static_cast<double>(width) / static_cast<double>(height), 0.1, farPlane);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void Scene::drawLightMarker(const Vector3& position, float size, float red, float green,
                            float blue) {
    glEnable(GL_LIGHT0);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_LIGHTING);
    GLUquadric* quadric = gluNewQuadric();

    const GLfloat tintedAmbient[4] = {0.2f * red, 0.2f * green, 0.2f * blue, 0.0f};
    const GLfloat tintedDiffuse[4] = {0.8f * red, 0.8f * green, 0.8f * blue, 0.0f};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, tintedAmbient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, tintedDiffuse);

    glPushMatrix();
    glTranslatef(position.x, position.y, position.z);
    const float gap = 0.05f * size;
    auto cone = [&]() {
        glTranslatef(0.0f, 0.0f, gap);
        if (quadric != nullptr) {
            gluCylinder(quadric, 0.1 * size, 0.0, 0.45 * size, 20, 1);
        }
    };
    cone();  // +z
    for (int turn = 0; turn < 3; ++turn) {
        glTranslatef(0.0f, 0.0f, -gap);
        glRotatef(90.0f, 0.0f, 1.0f, 0.0f);
        cone();  // +x, -z, -x
    }
    glTranslatef(0.0f, 0.0f, -gap);
    glRotatef(-270.0f, 0.0f, 1.0f, 0.0f);
    glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);
    cone();  // +y
    glTranslatef(0.0f, 0.0f, -gap);
    glRotatef(180.0f, 1.0f, 0.0f, 0.0f);
    cone();  // -y
    glPopMatrix();
    if (quadric != nullptr) {
        gluDeleteQuadric(quadric);
    }

    const GLfloat plainAmbient[4] = {0.2f, 0.2f, 0.2f, 0.0f};
    const GLfloat plainDiffuse[4] = {0.8f, 0.8f, 0.8f, 0.0f};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, plainAmbient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, plainDiffuse);
}

void Scene::takeScreenshot() {
    captureScreenshot(settings.width, settings.height);
}
