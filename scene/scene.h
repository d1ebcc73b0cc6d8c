#pragma once
// The one scene: owns the font, the model, the globe's two textures and the two cameras, checks
// the hardware and loads everything at construction, and draws each frame of the demo state.
// The user-controlled state (DemoState), the key table and the rest of its context live
// outside it and survive a rebuild.

#include <memory>
#include <string>

#include "camera/camera.h"
#include "font/bitmap_font.h"
#include "geometry/sphere.h"
#include "geometry/vector3.h"
#include "gl/gl_names.h"
#include "gl/texture.h"
#include "image/kept_height_map.h"
#include "model_gl/model3ds.h"
#include "platform/frame_timer.h"
#include "scene/frame_keys.h"
#include "scene/model_view.h"
#include "scene/phase_table.h"
#include "scene/scene_context.h"

class TwinRenderer;

class Scene {
  public:
    // Any failure goes to context.report (with its message, where there is one); the scene can
    // be destroyed whatever step stopped it. Everything in context must outlive the scene.
    Scene(const SceneContext& context, const SceneFiles& files);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    void resize(int width, int height);
    void applyProjection(int width, int height);
    // One frame of the demo state with the keys of the input table; the caller swaps buffers.
    void renderFrame();
    // The back buffer's lower-left Settings.width x Settings.height pixels (no more than the
    // viewport holds) as the next screenNNN.bmp; returns its name, empty when none was written.
    std::string takeScreenshot();
    // With ScreenshotNotice::KeepFailure: why the last capture was not written, empty after one
    // that was.
    std::string screenshotFailure;
    // A small six-pointed star of lit cones around position.
    void drawLightMarker(const Vector3& position, float size, float red, float green, float blue);
    void setupGlDefaults();

    int viewportWidth = 0;
    int viewportHeight = 0;
    // Geometry sent to the pipeline by the recipes: one per mesh draw, one per time the model
    // sends its objects, counted where they are sent, so a frame's cost can be counted. Never
    // reset by the scene.
    long geometryPasses = 0;

  private:
    bool checkRequirements();
    void showStartScreen();

    // The frame's steps that need more than a line.
    void chooseCamera(FrameKeys& keys);
    // The model camera's start and the pose R gives it, at the model.
    void placeModelCamera(Vector3 builtInPosition);
    // The projection again when the view shown wants other clipping planes than those applied.
    void keepClippingPlanes();
    // The frame's light: the one stored in the demo state, turned or moved by the keys; the
    // stored one stays in the built-in model's frame (the model view carries it to the model).
    Vector3 placeFrameLight(DemoState& state, FrameKeys& keys);
    void applyCameraTypeChange(FrameKeys& keys);
    void applyMouseModeChange(FrameKeys& keys);
    void setFixedFunctionLight();
    Vector3 viewerPosition() const;
    void drawTexts(bool helpPage);
    void drawHelpPage();

    // The current phase from the phase table: its texts, its recipe in the chosen renderer
    // and, unless the frame is a screenshot, its parameter line.
    void drawPhase(bool screenshotFrame);
    void drawRecipe(const Recipe& recipe);
    void drawParameterLine(bool screenshotFrame);
    // The frame of a strength step ends with the notice on screen while the map is rebuilt.
    void showNormalMapNotice();
    // The globe's normal map made again when the demo state's strength is not the one it was
    // built at.
    void keepNormalMapStrength();

    // The passes of the recipes, by view, within the blending drawRecipe sets; mode 1's are the
    // same in both.
    bool drawShadedPass(Pass pass);
    void drawPlainObject(bool textured);
    void drawGlobePass(Pass pass);
    void drawModelPass(Pass pass);
    void globeSpecularPower();

    // Every geometry draw goes through these, which count it.
    const SphereMesh& currentGlobeMesh();
    void globeSphere();
    void globeLightVectors();
    void globeHalfVectors();
    void modelDraw(ModelTexturing texturing);
    void modelDiffuse(DiffusePass pass);
    void modelSpecular(SpecularPass pass);

    // The lit object of modes 2 to 5, drawn by the chosen renderer (G steps the choice).
    void applyRendererKey(FrameKeys& keys);
    void drawLitObject(const PhaseEntry& entry, const Recipe& recipe);

    // The context, by part.
    Platform& platform;
    Settings& settings;
    Language& language;
    InputState& input;
    DemoState& demo;
    GlCaps& caps;
    LoadReport& report;
    SceneFiles files;

    std::unique_ptr<BitmapFont> font;
    FrameTimer timer;
    Camera* currentCamera = nullptr;  // one of the two below
    std::unique_ptr<Camera> modelCamera;
    std::unique_ptr<Camera> globeCamera;
    float frameRate = 200.0f;
    RateMeter rateMeter;
    float farPlane = 100.0f;
    double nearPlane = 0.1;  // with farPlane, what applyProjection uses
    bool cursorVisible = true;
    Texture baseTexture;
    Texture normalMapTexture;
    float normalMapStrength = 1.0f;  // what normalMapTexture was last built (or tried) at
    KeptHeightMap keptHeightMap;     // its height map's pixels, while the file is unchanged
    std::unique_ptr<Model3ds> model;
    ModelView modelView;                 // the built-in model's views at the model
    std::unique_ptr<TwinRenderer> twin;  // built when the twin is first chosen
    SphereMesh globeMesh;                // the fixed-function recipes' globe, at demo's division
    GlQuadric markerQuadric;             // the light marker's cones; GLU state only, no GL names

    // This frame's values, filled step by step.
    Vector3 lightPosition = Vector3(0.0f, 0.0f, 0.0f);
    Vector3 storedLight = Vector3(0.0f, 0.0f, 0.0f);  // lightPosition in the demo state's frame
    Vector3 eyePosition = Vector3(0.0f, 0.0f, 0.0f);
    std::string headerText;
    std::string phaseText;
};
