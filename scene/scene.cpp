#include "scene/scene.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstdio>

#include "scene/globe_pictures.h"
#include "scene/screenshot.h"
#include "scene/status_text.h"
#include "scene/text_drawing.h"
#include "scene/twin/twin_renderer.h"

namespace {
// The clipping planes made for the built-in model and the globe.
constexpr double builtInNearPlane = 0.1;
constexpr float builtInFarPlane = 100.0f;
}  // namespace

Scene::Scene(const SceneContext& context, const SceneFiles& files)
    : platform(context.platform),
      settings(context.settings),
      language(context.language),
      input(context.input),
      demo(context.demo),
      caps(context.caps),
      report(context.report),
      files(files),
      timer(context.platform) {
    if (!queryGlCaps(platform, caps)) {
        report.markFailed();
        return;
    }
    platform.markStartupMoment(StartupMoment::CapsProbed);
    if (!checkRequirements()) {
        return;
    }
    // The strength lives in the demo state, which outlives a rebuild: a map built at 1.0 after
    // the user had changed it would contradict the strength on screen.
    normalMapStrength = demo.dot3Strength;
    // The fix chosen lives in the demo state too: the maps are built with its levels at once.
    normalMapLevels = wantedNormalMapLevels();
    TextureOptions normalMapTextureOptions;
    normalMapTextureOptions.levels = normalMapLevels;
    // The globe's two large pictures are read and made ready while the font, the start screen
    // and the model load.
    GlobePictures globe = prepareGlobePictures(files.globeTexture, files.globeHeightMap,
                                               normalMapStrength, normalMapTextureOptions, caps);
    font = std::make_unique<BitmapFont>(files.font, caps, report);
    if (!font->loaded()) {
        report.markFailed();
    }
    if (report.failed()) {
        return;
    }
    frameRate = 200.0f;
    farPlane = builtInFarPlane;
    nearPlane = builtInNearPlane;
    cursorVisible = true;
    showStartScreen();

    ModelOptions modelOptions;
    modelOptions.placement = files.modelPlacement;
    modelOptions.normalMapLevels = normalMapLevels;
    model = std::make_unique<Model3ds>(files.model, modelOptions, caps, report);
    modelView = modelViewFor(model->objects, files.modelPlacement.fit);
    // Each fails as its load from the file would.
    PreparedFile base = globe.base.get();
    if (!baseTexture.storePrepared(std::move(base.picture), base.problem, files.globeTexture,
                                   TextureOptions{}, caps, report)) {
        report.markFailed();
    }
    PreparedNormalMap normalMap = globe.normalMap.get();
    if (normalMap.identified && !normalMap.heights.empty()) {
        keptHeightMap.keep(files.globeHeightMap, normalMap.identity, std::move(normalMap.heights));
    }
    if (!normalMapTexture.storePrepared(std::move(normalMap.normalMap.picture),
                                        normalMap.normalMap.problem, files.globeHeightMap,
                                        normalMapTextureOptions, caps, report)) {
        report.markFailed();
    }

    const CameraEnvironment cameraEnvironment{platform, input, settings};
    globeCamera = std::make_unique<Camera>(cameraEnvironment);
    modelCamera = std::make_unique<Camera>(cameraEnvironment);
    modelCamera->orbitButtons = false;
    modelCamera->enterQ3Mode();
    modelCamera->bindDefaultKeys();
    modelCamera->unitScale = modelView.length(1.0f);
    placeModelCamera(Vector3(0.0f, 3.0f, 10.0f));
    // GLU allocates a quadric without a GL call; only memory can run out.
    if (markerQuadric.get() == nullptr) {
        report.failure({"ERROR", "GLU made no quadric for the light marker's cones"});
    }

    if (!report.failed()) {
        setupGlDefaults();
    }
    platform.markStartupMoment(StartupMoment::SceneBuilt);
}

Scene::~Scene() {
    // In this order, before the cursor is given back; the cameras give back what they took.
    model.reset();
    font.reset();
    modelCamera.reset();
    globeCamera.reset();
    if (!cursorVisible) {
        platform.showCursor(true);
    }
    // The two textures delete their GL objects as members, normal map first.
}

void Scene::placeModelCamera(Vector3 builtInPosition) {
    modelCamera->reset();
    modelCamera->position = modelView.toModel(builtInPosition);
    modelCamera->forward = Vector3(0.0f, 0.0f, -1.0f);
    modelCamera->right = Vector3(1.0f, 0.0f, 0.0f);
    modelCamera->up = Vector3(0.0f, 1.0f, 0.0f);
}

bool Scene::checkRequirements() {
    struct Requirement {
        bool met;
        const char* english;
        const char* slovak;
    };
    const Requirement requirements[] = {
        {caps.hasMultitexture, "GL_ARB_multitexture unsupported !",
         "GL_ARB_multitexture nepodporovany !"},
        {caps.maxTextureUnits > 1, "Only one texturing unit, requires minimal 2 units !",
         "Iba jedna texturovacia jednotka, pozadovane su minimalne 2!"},
        {caps.hasTextureEnvCombine, "GL_ARB_texture_env_combine unsupported !",
         "GL_ARB_texture_env_combine nepodporovany !"},
        {caps.hasTextureEnvDot3, "GL_ARB_texture_env_dot3 unsupported !",
         "GL_ARB_texture_env_dot3 nepodporovany !"},
    };
    for (const Requirement& requirement : requirements) {
        if (!requirement.met) {
            report.failure(
                {"ERROR", inLanguage(language, requirement.english, requirement.slovak)});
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
    drawTextItems(*font, startScreenLines(language));
    font->endText();
    platform.swapBuffers();
    platform.markStartupMoment(StartupMoment::StartScreenShown);
}

void Scene::setupGlDefaults() {
    if (!cursorVisible) {
        platform.showCursor(false);
    }
    int width = settings.width;
    int height = settings.height;
    if (!settings.fullscreen) {
        platform.clientSize(width, height);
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

void Scene::keepClippingPlanes() {
    const bool atModel = demo.showModel && !modelView.identity;
    const double nearWanted = atModel ? builtInNearPlane * modelView.scale : builtInNearPlane;
    const float farWanted = atModel ? modelView.length(builtInFarPlane) : builtInFarPlane;
    if (nearWanted == nearPlane && farWanted == farPlane) {
        return;
    }
    nearPlane = nearWanted;
    farPlane = farWanted;
    applyProjection(viewportWidth, viewportHeight);
}

void Scene::applyProjection(int width, int height) {
    if (height == 0) {
        height = 1;
    }
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, static_cast<double>(width) / static_cast<double>(height), nearPlane,
                   farPlane);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void Scene::drawLightMarker(const Vector3& position, float size, float red, float green,
                            float blue) {
    glEnable(GL_LIGHT0);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_LIGHTING);
    GLUquadric* quadric = markerQuadric.get();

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

    const GLfloat plainAmbient[4] = {0.2f, 0.2f, 0.2f, 0.0f};
    const GLfloat plainDiffuse[4] = {0.8f, 0.8f, 0.8f, 0.0f};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, plainAmbient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, plainDiffuse);
}

// A window made smaller than the settings' size holds only its own pixels: a read beyond them
// returns undefined bytes, so the capture keeps to what is on screen. A larger one keeps the
// lower-left corner of the settings' size.
std::string Scene::takeScreenshot() {
    const int width = viewportWidth > 0 ? std::min(settings.width, viewportWidth) : settings.width;
    const int height =
        viewportHeight > 0 ? std::min(settings.height, viewportHeight) : settings.height;
    if (files.screenshotNotice == ScreenshotNotice::KeepFailure) {
        const ScreenshotOutcome outcome = writeScreenshot(files.screenshotFolder, width, height);
        screenshotFailure = outcome.failure;
        return outcome.failure.empty() ? outcome.name : "";
    }
    const std::string name = captureScreenshot(files.screenshotFolder, width, height);
    if (!name.empty() && files.screenshotNotice == ScreenshotNotice::PrintName) {
        std::printf("Screenshot written: %s\n", name.c_str());
        std::fflush(stdout);
    }
    return name;
}
