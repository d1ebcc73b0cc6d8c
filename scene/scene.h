#pragma once
// The one scene: owns the font, the model, the globe's two textures and the two cameras, checks
// the hardware and loads everything at construction, and draws each frame of the demo state.
// The user-controlled state (DemoState) and the key table live outside it and survive a
// rebuild.

#include <memory>
#include <string>

#include "app/frame_timer.h"
#include "geometry/vector3.h"
#include "image/texture.h"

class BitmapFont;
class Camera;
class Model3ds;
class TwinRenderer;

// The fixed paths of the assets, relative to the working directory.
extern const char* const fontFileName;
extern const char* const modelFileName;
extern const char* const globeTextureFileName;
extern const char* const globeHeightMapFileName;

class Scene {
  public:
    // Any failure sets loadFailed (with its message shown where it happened); the scene can be
    // destroyed whatever step stopped it.
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    void resize(int width, int height);
    void applyProjection(int width, int height);
    // One frame of demoState with the keys of inputState; the caller swaps buffers.
    void renderFrame();
    // The back buffer's lower-left Settings.width x Settings.height pixels as the next
    // screenNNN.bmp.
    void takeScreenshot();
    // A small six-pointed star of lit cones around position.
    void drawLightMarker(const Vector3& position, float size, float red, float green, float blue);
    void setupGlDefaults();

    int viewportWidth = 0;
    int viewportHeight = 0;
    // Geometry sent to the pipeline by the recipes: one per mesh or model draw, so a frame's
    // cost can be counted. Never reset by the scene.
    long geometryPasses = 0;

  private:
    bool checkRequirements();
    void showStartScreen();

    // The frame's steps that need more than a line.
    void chooseCamera();
    void applyCameraTypeChange();
    void setFixedFunctionLight();
    Vector3 viewerPosition() const;
    void drawTexts();
    void drawHelpPage();

    // The recipes of the lighting modes: parameter keys, texts, then the drawing. False when the
    // frame ended inside the recipe (the normal-map regeneration of mode 2).
    bool drawCurrentMode();
    void drawMode1();
    void drawPlainObject(bool textured);
    bool drawMode2();
    void drawMode3();
    void drawMode4();
    void drawMode5();
    bool regenerateNormalMap();
    void drawParameterLine();

    void drawGlobeMode2();
    void drawGlobeMode3();
    void drawGlobeMode4();
    void drawGlobeMode5();
    void drawModelMode2();
    void drawModelMode3();
    void drawModelMode4();
    void drawModelMode5();
    // Building blocks of the globe's specular recipes.
    void globeSpecularPower();
    void globeSpecularScale();
    void globeDiffuseAddPass();
    void globeAmbientBasePass();
    void modelAmbientPass(float offset);
    bool threeUnitBaseModulate() const;

    // Every geometry draw goes through these, which count it.
    void globeSphere();
    void globeLightVectors();
    void globeHalfVectors();
    void modelDraw(int textureMode);
    void modelDiffuse(unsigned stage);
    void modelSpecular(int stage);

    // Shader twin hooks: G, and the lit object drawn by the chosen renderer.
    void applyRendererKey();
    void drawLitObject();
    void drawFixedLitObject();

    BitmapFont* font = nullptr;
    FrameTimer timer;
    Camera* currentCamera = nullptr;
    Camera* modelCamera = nullptr;
    Camera* globeCamera = nullptr;
    float frameRate = 200.0f;
    RateMeter rateMeter;
    float farPlane = 100.0f;
    bool cursorVisible = true;
    Texture baseTexture;
    Texture normalMapTexture;
    Model3ds* model = nullptr;
    std::unique_ptr<TwinRenderer> twin;  // built when the twin is first chosen

    // This frame's values, filled step by step.
    Vector3 lightPosition = Vector3(0.0f, 0.0f, 0.0f);
    Vector3 eyePosition = Vector3(0.0f, 0.0f, 0.0f);
    std::string headerText;
    std::string phaseText;
};
