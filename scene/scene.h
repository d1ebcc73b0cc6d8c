#pragma once
// The one scene: owns the font, the model, the globe's two textures and the two cameras, checks
// the hardware and loads everything at construction, and draws each frame of the demo state.
// The user-controlled state (DemoState), the key table and the rest of its context live
// outside it and survive a rebuild.

#include <memory>
#include <optional>
#include <string>
#include <vector>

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
#include "scene/twin/difference_figures.h"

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

    // The difference view's figures as its renderer line shows them; none before the view has
    // drawn a per-pixel phase.
    const std::optional<DifferenceFigures>& differenceFigures() const { return figures; }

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
    // With cube-map vectors a pass that reads L or H looks them up in the normalisation cube
    // map on unit 0, its other units one higher.
    void drawGlobePass(Pass pass, Vectors vectors);
    void drawModelPass(Pass pass, Vectors vectors);
    void globeSpecularPower(bool cube);

    // Every geometry draw goes through these, which count it. cube: the vectors go to the
    // normalisation cube map on unit 0 instead of the vertex colours.
    const SphereMesh& currentGlobeMesh();
    void globeSphere();
    void globeLightVectors(bool cube);
    void globeHalfVectors(bool cube);
    // The globe's half vectors, made once for the draws that send them again, and those draws.
    std::vector<Vector3> halfVectorsNow(bool cube);
    void globeVectors(const std::vector<Vector3>& vectors, bool cube);
    void modelDraw(ModelTexturing texturing);
    void modelDiffuse(DiffusePass pass, VectorSource source);
    void modelSpecular(SpecularPass pass, VectorSource source);

    // The fixes (U): the key, then, before the frame's recipe is chosen, the cube map made when
    // first needed and the normal maps' levels kept as the choice wants them (made again from
    // their own level 0 when it changes).
    void applyFixKey(FrameKeys& keys);
    void prepareFixes();
    MipmapLevels wantedNormalMapLevels() const;
    void keepNormalMapLevels();
    VectorSource vectorSource(Vectors vectors) const;
    // The cube a pass of the globe looks its vectors up in (startCubeMapPass puts it on unit 0):
    // the normalisation cube map for a pass that reads L or H with cube-map vectors, else 0.
    GLuint globeCubeMap(Pass pass, Vectors vectors) const;
    // The difference view's figures, taken again when due.
    void takeDifferenceFigures();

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
    // How every normal map's levels (the globe's and the model's) are made now.
    MipmapLevels normalMapLevels = MipmapLevels::Averaged;
    GlTextureName normalisationCube;  // made when a cube-map form is first to be drawn
    KeptHeightMap keptHeightMap;      // its height map's pixels, while the file is unchanged
    std::unique_ptr<Model3ds> model;
    ModelView modelView;                 // the built-in model's views at the model
    std::unique_ptr<TwinRenderer> twin;  // built when the twin is first chosen
    SphereMesh globeMesh;                // the fixed-function recipes' globe, at demo's division
    // The difference view's figures, what they were taken of and how long ago.
    std::optional<DifferenceFigures> figures;
    struct FigureSubject {
        bool showModel = false;
        int mode = 0;
        int phase = 0;
        FixChoice fixes = FixChoice::None;
        bool operator==(const FigureSubject& other) const {
            return showModel == other.showModel && mode == other.mode && phase == other.phase &&
                   fixes == other.fixes;
        }
    };
    FigureSubject figureSubject;
    float figureAge = 0.0f;   // seconds
    GlQuadric markerQuadric;  // the light marker's cones; GLU state only, no GL names

    // This frame's values, filled step by step.
    Vector3 lightPosition = Vector3(0.0f, 0.0f, 0.0f);
    Vector3 storedLight = Vector3(0.0f, 0.0f, 0.0f);  // lightPosition in the demo state's frame
    Vector3 eyePosition = Vector3(0.0f, 0.0f, 0.0f);
    std::string headerText;
    std::string phaseText;
};
