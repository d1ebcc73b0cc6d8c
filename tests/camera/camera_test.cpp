#include <gtest/gtest.h>

#include <cmath>

#include "camera/camera.h"
#include "geometry/matrix4.h"
#include "platform/input_state.h"
#include "platform/settings.h"
#include "platform/virtual_keys.h"
#include "tests/support/test_platform.h"

namespace {
// The window size asked for is 800 x 600, so the cursor is held at (400, 300).
class CameraTest : public ::testing::Test {
  protected:
    void SetUp() override {
        headless.cursorX = 10;
        headless.cursorY = 20;
        headless.cursorShowCount = 0;
    }

    TestPlatform headless;
    Settings settings;
    InputState inputState;
    // What every camera of a test reads and moves.
    CameraEnvironment environment{headless, inputState, settings};
};

void expectNear(Vector3 actual, Vector3 expected, float tolerance, const char* what = "") {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Looking down -Z from (0, 0, 10), up +Y: the view matrix is a plain translation.
void standardPose(Camera& camera) {
    camera.position = Vector3(0, 0, 10);
    camera.forward = Vector3(0, 0, -1);
    camera.up = Vector3(0, 1, 0);
    camera.right = Vector3(1, 0, 0);
    camera.centre = Vector3(0, 0, 0);
    camera.distance = 3;
}

// Runs whole seconds of frames at the given rate with the keys held.
void holdFor(Camera& camera, float seconds, float frameRate, CameraType type) {
    const int frames = static_cast<int>(std::lround(seconds * frameRate));
    for (int i = 0; i < frames; ++i) {
        camera.update(frameRate, type);
    }
}
}  // namespace

TEST_F(CameraTest, FirstOrbitFrameAfterResetLooksAtTheOrigin) {
    Camera camera(environment);
    camera.update(200, Walk | Orbit);
    expectNear(camera.position, Vector3(-0.539f, 1.766f, -2.365f), 1e-3f);
    EXPECT_NEAR(camera.forward.length(), 1.0f, 1e-6f);
    // The reset basis is orthonormal to about two decimals only.
    expectNear(transformPoint(camera.viewMatrix(), Vector3(0, 0, 0)), Vector3(0, 0, -3), 2e-2f);
}

TEST_F(CameraTest, ViewMatrixOfTheIdentityBasisIsATranslation) {
    Camera camera(environment);
    standardPose(camera);
    const Matrix4 view = camera.viewMatrix();
    for (int i = 0; i < 16; ++i) {
        const float expected = i == 14 ? -10.0f : (i % 5 == 0 ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ(view.m[i], expected) << "element " << i;
    }
    // A tilted pose: the eye maps to the eye-space origin, forward to -Z.
    camera.position = Vector3(1, 2, 3);
    camera.rotateFly(0.4f, 0.7f, 0.2f);
    const Matrix4 tilted = camera.viewMatrix();
    expectNear(transformPoint(tilted, camera.position), Vector3(0, 0, 0), 1e-5f);
    Vector3 ahead = camera.position;
    ahead += camera.forward;
    expectNear(transformPoint(tilted, ahead), Vector3(0, 0, -1), 1e-5f);
}

TEST_F(CameraTest, WalkStopsExactlyAtTheVertical) {
    for (float pitch : {0.3f, -0.3f}) {
        Camera camera(environment);
        standardPose(camera);
        for (int i = 0; i < 10; ++i) {
            camera.rotateWalk(pitch, 0, 0);
        }
        const float vertical = pitch > 0 ? 1.0f : -1.0f;
        EXPECT_EQ(camera.forward.x, 0.0f);
        EXPECT_EQ(camera.forward.y, vertical);
        EXPECT_EQ(camera.forward.z, 0.0f);
        expectNear(camera.up, Vector3(0, 0, vertical), 1e-5f, "up lies level");
        camera.rotateWalk(pitch, 0, 0);
        EXPECT_EQ(camera.forward.y, vertical) << "a further pitch the same way is dropped";
        camera.rotateWalk(-pitch, 0, 0);
        expectNear(camera.forward, Vector3(0, vertical * std::cos(0.3f), -std::sin(0.3f)), 1e-5f,
                   "back towards the horizon");
    }
}

TEST_F(CameraTest, Walk2TurnsOverTheVertical) {
    Camera camera(environment);
    standardPose(camera);
    for (int i = 0; i < 7; ++i) {
        camera.rotateWalk2(0.3f, 0, 0);
    }
    // 2.1 radians up: past the zenith, looking backwards and upside down.
    expectNear(camera.forward, Vector3(0, std::sin(2.1f), -std::cos(2.1f)), 1e-5f);
    EXPECT_LT(camera.up.y, 0);
}

TEST_F(CameraTest, OnlyFlyRollsAndFlyYawsAboutItsOwnUp) {
    struct Case {
        const char* name;
        void (Camera::*rotate)(float, float, float);
        Vector3 right;
        Vector3 up;
    };
    const float c = std::cos(0.5f);
    const float s = std::sin(0.5f);
    const Case cases[] = {
        {"Walk", &Camera::rotateWalk, {1, 0, 0}, {0, 1, 0}},
        {"Walk2", &Camera::rotateWalk2, {1, 0, 0}, {0, 1, 0}},
        {"Fly", &Camera::rotateFly, {c, -s, 0}, {s, c, 0}},
    };
    for (const Case& test : cases) {
        Camera camera(environment);
        standardPose(camera);
        (camera.*test.rotate)(0, 0, 0.5f);
        expectNear(camera.forward, Vector3(0, 0, -1), 1e-6f, test.name);
        expectNear(camera.right, test.right, 1e-6f, test.name);
        expectNear(camera.up, test.up, 1e-6f, test.name);
    }

    Camera flying(environment);
    standardPose(flying);
    flying.up = Vector3(0, 0.6f, 0.8f);  // a tilted up: yaw must follow it, not the world
    flying.forward = Vector3(0, 0.8f, -0.6f);
    flying.rotateFly(0, 1.5707964f, 0);
    expectNear(flying.forward, Vector3(-1, 0, 0), 1e-6f, "yaw a quarter turn left");
}

TEST_F(CameraTest, OrbitMovesTheCentreAndTheEyeFollows) {
    Camera camera(environment);
    standardPose(camera);
    camera.applyMotion(1, 2, 3, 0, 0, 0, Walk | Orbit);
    expectNear(camera.centre, Vector3(3, 2, -1), 1e-6f);
    expectNear(camera.position, Vector3(3, 2, 2), 1e-6f);
    camera.distance = 0;
    camera.applyMotion(0, 0, 0, 0.2f, 0.3f, 0, Fly | Orbit);
    expectNear(camera.position, camera.centre, 0.0f, "distance 0 puts the eye on the centre");
    camera.applyMotion(1, 0, 0, 0, 0, 0, Walk);
    expectNear(camera.centre, Vector3(3, 2, -1), 0.0f, "without Orbit the centre stays");
}

TEST_F(CameraTest, EachKeyDrivesItsAction) {
    const float s = std::sin(0.3f);
    const float c = std::cos(0.3f);
    struct Case {
        int key;
        CameraType type;
        Vector3 position;
        Vector3 forward;
        Vector3 right;
        float distance;
    };
    // At 5 frames per second one frame moves 1 unit and turns 0.3 radians.
    const Case cases[] = {
        {VK_UP, Walk, {0, 0, 9}, {0, 0, -1}, {1, 0, 0}, 3},
        {'W', Walk, {0, 0, 9}, {0, 0, -1}, {1, 0, 0}, 3},
        {VK_DOWN, Walk, {0, 0, 11}, {0, 0, -1}, {1, 0, 0}, 3},
        {'S', Walk, {0, 0, 11}, {0, 0, -1}, {1, 0, 0}, 3},
        {VK_HOME, Walk, {0, 1, 10}, {0, 0, -1}, {1, 0, 0}, 3},
        {VK_END, Walk, {0, -1, 10}, {0, 0, -1}, {1, 0, 0}, 3},
        {VK_INSERT, Walk, {1, 0, 10}, {0, 0, -1}, {1, 0, 0}, 3},
        {'D', Walk, {1, 0, 10}, {0, 0, -1}, {1, 0, 0}, 3},
        {VK_DELETE, Walk, {-1, 0, 10}, {0, 0, -1}, {1, 0, 0}, 3},
        {'A', Walk, {-1, 0, 10}, {0, 0, -1}, {1, 0, 0}, 3},
        {VK_LEFT, Walk, {0, 0, 10}, {-s, 0, -c}, {c, 0, -s}, 3},
        {VK_RIGHT, Walk, {0, 0, 10}, {s, 0, -c}, {c, 0, s}, 3},
        {VK_PRIOR, Walk, {0, 0, 10}, {0, s, -c}, {1, 0, 0}, 3},
        {VK_NEXT, Walk, {0, 0, 10}, {0, -s, -c}, {1, 0, 0}, 3},
        {'E', Fly, {0, 0, 10}, {0, 0, -1}, {c, -s, 0}, 3},
        {'Q', Fly, {0, 0, 10}, {0, 0, -1}, {c, s, 0}, 3},
        {'E', Walk, {0, 0, 10}, {0, 0, -1}, {1, 0, 0}, 3},
        {VK_ADD, Walk | Orbit, {0, 0, 4}, {0, 0, -1}, {1, 0, 0}, 4},
        {VK_SUBTRACT, Walk | Orbit, {0, 0, 2}, {0, 0, -1}, {1, 0, 0}, 2},
        {VK_ADD, Walk, {0, 0, 10}, {0, 0, -1}, {1, 0, 0}, 3},
    };
    for (const Case& test : cases) {
        Camera camera(environment);
        standardPose(camera);
        inputState = InputState{};
        inputState.keys[test.key] = 1;
        camera.update(5, test.type);
        const std::string what = "key " + std::to_string(test.key);
        expectNear(camera.position, test.position, 1e-5f, what.c_str());
        expectNear(camera.forward, test.forward, 1e-5f, what.c_str());
        expectNear(camera.right, test.right, 1e-5f, what.c_str());
        EXPECT_FLOAT_EQ(camera.distance, test.distance) << what;
    }
}

TEST_F(CameraTest, KeySpeedsDoNotDependOnTheFrameRate) {
    struct Case {
        bool slow;
        float frameRate;
        float units;
    };
    const Case cases[] = {{false, 30, 5}, {false, 200, 5}, {false, 997, 5},
                          {true, 30, 1},  {true, 200, 1},  {true, 997, 1}};
    for (const Case& test : cases) {
        Camera camera(environment);
        standardPose(camera);
        inputState = InputState{};
        inputState.keys[VK_SHIFT] = test.slow;
        inputState.keys[int{'W'}] = 1;
        holdFor(camera, 1, test.frameRate, Walk);
        EXPECT_NEAR(camera.position.z, 10 - test.units, 1e-3f) << test.frameRate;

        // Turning runs at 0.3 radians per unit of movement.
        inputState.keys[int{'W'}] = 0;
        inputState.keys[VK_LEFT] = 1;
        standardPose(camera);
        holdFor(camera, 1, test.frameRate, Walk);
        const float angle = 0.3f * test.units;
        expectNear(camera.forward, Vector3(-std::sin(angle), 0, -std::cos(angle)), 1e-4f);
    }
}

// A model kept in its own units a hundred times the built-in model's size moves the camera a
// hundred times as far per second, by the keys, the drags and the wheel; the turns stay.
TEST_F(CameraTest, TheUnitScaleScalesEveryMoveAndNoTurn) {
    Camera camera(environment);
    camera.unitScale = 100.0f;
    standardPose(camera);
    inputState.keys[int{'W'}] = 1;
    holdFor(camera, 1, 50, Walk);
    EXPECT_NEAR(camera.position.z, 10 - 500, 0.05f);
    inputState.keys[int{'W'}] = 0;
    inputState.keys[VK_LEFT] = 1;
    standardPose(camera);
    holdFor(camera, 1, 50, Walk);
    expectNear(camera.forward, Vector3(-std::sin(1.5f), 0, -std::cos(1.5f)), 1e-4f);
    inputState = InputState{};

    camera.enter3dsMode();
    standardPose(camera);
    headless.cursorX = 100;
    headless.cursorY = 100;
    inputState.keys[VK_RBUTTON] = 1;
    camera.update(60, Walk);  // the press starts the drag
    headless.cursorX = 120;   // 20 pixels right: 1 unit, times 100
    camera.update(60, Walk);
    EXPECT_NEAR(camera.position.x, 100.0f, 1e-3f);
    inputState = InputState{};
    camera.update(60, Walk);  // the release ends it
    inputState.keys[VK_WHEEL_BACKWARD] = 1;
    const float distance = camera.distance;
    camera.update(60, Walk | Orbit);
    EXPECT_NEAR(camera.distance, distance + 100.0f, 1e-3f);
}

TEST_F(CameraTest, KeysDoNothingWithoutAMeasuredFrameRate) {
    for (float frameRate : {0.0f, -60.0f, std::nanf("")}) {
        Camera camera(environment);
        standardPose(camera);
        inputState.keys[int{'W'}] = 1;
        inputState.keys[VK_LEFT] = 1;
        headless.cursorX = 410;  // the mouse still turns: it is measured per pixel
        camera.update(frameRate, Walk);
        expectNear(camera.position, Vector3(0, 0, 10), 0.0f);
        expectNear(camera.forward, Vector3(std::sin(0.05f), 0, -std::cos(0.05f)), 1e-6f);
    }
}

TEST_F(CameraTest, OppositeKeysCancel) {
    const int pairs[][2] = {{'W', 'S'}, {VK_UP, 'S'},         {VK_HOME, VK_END},
                            {'D', 'A'}, {VK_LEFT, VK_RIGHT},  {VK_PRIOR, VK_NEXT},
                            {'E', 'Q'}, {VK_ADD, VK_SUBTRACT}};
    for (const auto& pair : pairs) {
        Camera camera(environment);
        standardPose(camera);
        inputState = InputState{};
        inputState.keys[pair[0]] = 1;
        inputState.keys[pair[1]] = 1;
        camera.update(5, Fly);
        expectNear(camera.position, Vector3(0, 0, 10), 0.0f);
        expectNear(camera.forward, Vector3(0, 0, -1), 0.0f);
        expectNear(camera.right, Vector3(1, 0, 0), 0.0f);
        expectNear(camera.up, Vector3(0, 1, 0), 0.0f);
        EXPECT_EQ(camera.distance, 3.0f);
    }
}

TEST_F(CameraTest, Q3ButtonsZoomOrbitsAndMoveTheModelCamera) {
    Camera globe(environment);
    standardPose(globe);
    inputState.keys[VK_RBUTTON] = 1;
    holdFor(globe, 1, 100, Walk | Orbit);
    EXPECT_NEAR(globe.distance, 8, 1e-4f);
    inputState = InputState{};
    inputState.keys[VK_LBUTTON] = 1;
    holdFor(globe, 2, 100, Walk | Orbit);
    EXPECT_EQ(globe.distance, 0.0f) << "nearer stops at the centre";
    expectNear(globe.position, globe.centre, 0.0f);

    // The model camera: buttons walk instead.
    Camera model(environment);
    model.orbitButtons = false;
    model.enterQ3Mode();
    model.bindDefaultKeys();
    model.reset();
    standardPose(model);
    inputState.keys[VK_LBUTTON] = 1;
    holdFor(model, 1, 100, Walk);
    EXPECT_NEAR(model.position.z, 5, 1e-4f);
    inputState = InputState{};
    inputState.keys[VK_RBUTTON] = 1;
    holdFor(model, 0.5f, 100, Walk);
    EXPECT_NEAR(model.position.z, 7.5f, 1e-4f);
    EXPECT_EQ(model.distance, 3.0f);
}

TEST_F(CameraTest, Q3ModeTurnsByTheCursorOffsetAndRecentres) {
    struct Case {
        int dx;
        int dy;
        Vector3 forward;
    };
    const float s = std::sin(0.5f);
    const float c = std::cos(0.5f);
    const Case cases[] = {{100, 0, {s, 0, -c}}, {-100, 0, {-s, 0, -c}}, {0, 100, {0, -s, -c}}};
    for (const Case& test : cases) {
        Camera camera(environment);
        EXPECT_EQ(headless.cursorX, 400);
        EXPECT_EQ(headless.cursorY, 300);
        standardPose(camera);
        headless.cursorX = 400 + test.dx;
        headless.cursorY = 300 + test.dy;
        camera.update(60, Walk);
        expectNear(camera.forward, test.forward, 1e-5f);
        EXPECT_EQ(headless.cursorX, 400);
        EXPECT_EQ(headless.cursorY, 300);
    }
}

// In a window the pointer is held at the middle of the client area on the screen: the window's
// own size, wherever it has been moved to. Full screen keeps the middle of the settings' size.
TEST_F(CameraTest, Q3ModeHoldsThePointerAtTheClientAreasCentreOnTheScreen) {
    ASSERT_TRUE(headless.openContext(640, 400)) << headless.lastError;
    headless.clientX = 300;
    headless.clientY = 120;
    settings.fullscreen = false;
    {
        Camera camera(environment);
        EXPECT_EQ(headless.cursorX, 300 + 320);
        EXPECT_EQ(headless.cursorY, 120 + 200);
        standardPose(camera);
        headless.cursorX = 620 + 100;  // 100 pixels right of that centre: 0.5 radians
        camera.update(60, Walk);
        expectNear(camera.forward, Vector3(std::sin(0.5f), 0, -std::cos(0.5f)), 1e-5f);
        EXPECT_EQ(headless.cursorX, 620);
        // The window moved 50 pixels left: the centre goes with it, and the pointer still on
        // the old one has not moved, so nothing turns.
        const Vector3 before = camera.forward;
        headless.clientX = 250;
        camera.update(60, Walk);
        expectNear(camera.forward, before, 0.0f);
        EXPECT_EQ(headless.cursorX, 570);
    }
    settings.fullscreen = true;
    Camera fullscreen(environment);
    EXPECT_EQ(headless.cursorX, 400);
    EXPECT_EQ(headless.cursorY, 300);
    headless.closeContext();
}

// Without the input focus the q3 mode neither reads nor moves the pointer and shows it; with the
// focus back it takes it from the centre, so that frame turns nothing, and turns as before from
// the next one.
TEST_F(CameraTest, Q3ModeLetsGoOfThePointerWithoutTheFocus) {
    Camera camera(environment);
    standardPose(camera);
    EXPECT_EQ(headless.cursorShowCount, -1);
    headless.inputFocus = false;
    headless.cursorX = 700;  // the user's pointer, over another window
    headless.cursorY = 50;
    for (int frame = 0; frame < 3; ++frame) {
        camera.update(60, Walk);
        EXPECT_EQ(headless.cursorX, 700);
        EXPECT_EQ(headless.cursorY, 50);
        EXPECT_EQ(headless.cursorShowCount, 0) << "shown as long as the focus is away";
    }
    expectNear(camera.forward, Vector3(0, 0, -1), 0.0f);
    inputState.keys[int{'R'}] = 1;  // a reset does not fetch it either
    camera.update(60, Walk);
    inputState.keys[int{'R'}] = 0;
    EXPECT_EQ(headless.cursorX, 700);
    standardPose(camera);

    headless.inputFocus = true;
    camera.update(60, Walk);
    EXPECT_EQ(headless.cursorX, 400);
    EXPECT_EQ(headless.cursorY, 300);
    EXPECT_EQ(headless.cursorShowCount, -1);
    expectNear(camera.forward, Vector3(0, 0, -1), 0.0f, "no jump when the focus comes back");
    EXPECT_EQ(camera.savedCursor.x, 700) << "given back later where it was taken from";
    headless.cursorX = 500;
    camera.update(60, Walk);
    expectNear(camera.forward, Vector3(std::sin(0.5f), 0, -std::cos(0.5f)), 1e-5f);

    // Two cameras in the q3 mode both hide the pointer; both let go of it with the focus, so it
    // shows, and both take it again.
    Camera other(environment);
    EXPECT_EQ(headless.cursorShowCount, -2);
    headless.inputFocus = false;
    EXPECT_FALSE(camera.followInputFocus());
    EXPECT_FALSE(other.followInputFocus());
    EXPECT_EQ(headless.cursorShowCount, 0);
    // Entering the q3 mode again without the focus takes nothing either.
    other.enter3dsMode();
    other.enterQ3Mode();
    EXPECT_EQ(headless.cursorShowCount, 0);
    headless.inputFocus = true;
    EXPECT_TRUE(camera.followInputFocus());
    EXPECT_TRUE(other.followInputFocus());
    EXPECT_EQ(headless.cursorShowCount, -2);
}

// A frame of the scene: the camera not shown follows the focus first, then the one in use
// updates. Only the one in use takes the pointer back with the focus, so it saves the user's
// point, not the centre the other one would have put the pointer on, and gives it back there.
TEST_F(CameraTest, OnlyTheCameraInUseTakesThePointerBackWithTheFocus) {
    Camera inUse(environment);
    Camera notInUse(environment);
    EXPECT_EQ(headless.cursorShowCount, -2);
    notInUse.letGoOfPointerWithoutFocus();
    EXPECT_TRUE(notInUse.holdingPointer) << "kept while the focus stays";

    headless.inputFocus = false;
    notInUse.letGoOfPointerWithoutFocus();
    inUse.update(60, Walk);
    EXPECT_FALSE(notInUse.holdingPointer);
    EXPECT_FALSE(inUse.holdingPointer);
    EXPECT_EQ(headless.cursorShowCount, 0);

    headless.cursorX = 700;  // where the user left the pointer
    headless.cursorY = 50;
    headless.inputFocus = true;
    notInUse.letGoOfPointerWithoutFocus();
    EXPECT_FALSE(notInUse.holdingPointer);
    EXPECT_EQ(headless.cursorX, 700) << "the camera not in use leaves the pointer alone";
    EXPECT_EQ(headless.cursorShowCount, 0);
    inUse.update(60, Walk);
    EXPECT_EQ(headless.cursorX, 400);
    EXPECT_EQ(headless.cursorShowCount, -1);
    EXPECT_EQ(inUse.savedCursor.x, 700);
    EXPECT_EQ(inUse.savedCursor.y, 50);

    inUse.enter3dsMode();
    EXPECT_EQ(headless.cursorX, 700) << "given back at the user's point, not the centre";
    EXPECT_EQ(headless.cursorY, 50);
    EXPECT_EQ(headless.cursorShowCount, 0);

    // Brought into use, the other camera takes the pointer in its own update.
    notInUse.update(60, Walk);
    EXPECT_TRUE(notInUse.holdingPointer);
    EXPECT_EQ(notInUse.savedCursor.x, 700);
    EXPECT_EQ(headless.cursorShowCount, -1);
}

TEST_F(CameraTest, ThreeDsDragStartsOnTheNextFrameAndMeasuresPerFrame) {
    Camera camera(environment);
    camera.enter3dsMode();
    standardPose(camera);
    EXPECT_EQ(headless.cursorShowCount, 0);
    headless.cursorX = 100;
    headless.cursorY = 100;
    inputState.keys[VK_LBUTTON] = 1;
    camera.update(60, Walk);
    EXPECT_TRUE(camera.dragging);
    EXPECT_EQ(headless.cursorShowCount, -1);
    expectNear(camera.forward, Vector3(0, 0, -1), 0.0f, "the press only starts the drag");

    headless.cursorX = 140;  // 40 pixels right: 0.2 radians to the right
    camera.update(60, Walk);
    expectNear(camera.forward, Vector3(std::sin(0.2f), 0, -std::cos(0.2f)), 1e-5f);
    EXPECT_EQ(headless.cursorX, 100) << "cursor back where the drag began";

    standardPose(camera);
    inputState.keys[VK_LBUTTON] = 0;
    inputState.keys[VK_RBUTTON] = 1;
    headless.cursorX = 120;  // pan 20 pixels right and 10 up: the camera follows the mouse
    headless.cursorY = 90;
    camera.update(60, Walk);
    expectNear(camera.position, Vector3(1, 0.5f, 10), 1e-5f);

    inputState.keys[VK_LBUTTON] = 1;
    headless.cursorX = 100;
    headless.cursorY = 80;  // both buttons, 20 pixels up: forward 1 unit
    camera.update(60, Walk);
    expectNear(camera.position, Vector3(1, 0.5f, 9), 1e-5f);

    inputState.keys[VK_LBUTTON] = 0;
    inputState.keys[VK_RBUTTON] = 0;
    const Vector3 released = camera.position;
    camera.update(60, Walk);
    EXPECT_FALSE(camera.dragging);
    EXPECT_EQ(headless.cursorShowCount, 0);
    expectNear(camera.position, released, 0.0f, "releasing moves nothing");
}

TEST_F(CameraTest, WheelCountsOnceAFrameInThreeDsModeOnly) {
    Camera camera(environment);
    standardPose(camera);
    inputState.keys[VK_WHEEL_BACKWARD] = 1;
    camera.update(60, Walk | Orbit);
    EXPECT_EQ(camera.distance, 3.0f) << "q3 mode leaves the wheel alone";
    EXPECT_EQ(inputState.keys[VK_WHEEL_BACKWARD], 1);

    camera.enter3dsMode();
    camera.update(60, Walk | Orbit);
    EXPECT_EQ(camera.distance, 4.0f);
    EXPECT_EQ(inputState.keys[VK_WHEEL_BACKWARD], 0);
    camera.update(60, Walk | Orbit);
    EXPECT_EQ(camera.distance, 4.0f) << "a consumed notch counts once";

    camera.distance = 0.5f;
    inputState.keys[VK_WHEEL_FORWARD] = 1;
    camera.update(60, Walk);
    EXPECT_EQ(camera.distance, 0.0f) << "whatever the type, and never below 0";
    EXPECT_EQ(inputState.keys[VK_WHEEL_FORWARD], 0);
}

TEST_F(CameraTest, HoldingResetResetsEveryFrame) {
    Camera camera(environment);
    standardPose(camera);
    inputState.keys[int{'R'}] = 1;
    inputState.keys[int{'W'}] = 1;
    camera.update(5, Walk);
    const Vector3 first = camera.position;
    EXPECT_NE(first.z, 9.0f) << "the frame went on from the reset pose";
    for (int i = 0; i < 3; ++i) {
        camera.update(5, Walk);
        expectNear(camera.position, first, 0.0f);
    }
    EXPECT_EQ(headless.cursorX, 400);
}

TEST_F(CameraTest, MouseButtonsAreUnboundInThreeDsMode) {
    for (bool orbitButtons : {true, false}) {
        Camera camera(environment);
        camera.orbitButtons = orbitButtons;
        camera.bindDefaultKeys();
        camera.enter3dsMode();
        for (const auto& action : camera.bindings) {
            for (uint8_t code : action) {
                EXPECT_NE(code, VK_LBUTTON);
                EXPECT_NE(code, VK_RBUTTON);
            }
        }
        standardPose(camera);
        headless.cursorX = 50;
        headless.cursorY = 50;
        inputState.keys[VK_LBUTTON] = 1;
        holdFor(camera, 1, 20, Walk | Orbit);
        inputState.keys[VK_LBUTTON] = 0;
        inputState.keys[VK_RBUTTON] = 1;
        holdFor(camera, 1, 20, Walk | Orbit);
        EXPECT_EQ(camera.distance, 3.0f);
        expectNear(camera.centre, Vector3(0, 0, 0), 0.0f);
        inputState = InputState{};
    }
}

TEST_F(CameraTest, CursorIsHiddenAndGivenBackInPairs) {
    {
        Camera camera(environment);
        EXPECT_EQ(headless.cursorShowCount, -1);
        EXPECT_EQ(camera.savedCursor.x, 10);
        EXPECT_EQ(camera.savedCursor.y, 20);
        camera.enterQ3Mode();  // already there: nothing hidden twice
        EXPECT_EQ(headless.cursorShowCount, -1);
    }
    EXPECT_EQ(headless.cursorShowCount, 0);
    EXPECT_EQ(headless.cursorX, 10);
    EXPECT_EQ(headless.cursorY, 20);

    {
        Camera camera(environment);
        camera.enter3dsMode();
        EXPECT_EQ(headless.cursorShowCount, 0);
        EXPECT_EQ(headless.cursorX, 10);
        inputState.keys[VK_LBUTTON] = 1;
        camera.update(60, Walk);  // a drag hides the cursor
        camera.enterQ3Mode();     // and q3 keeps it hidden without hiding it again
        EXPECT_EQ(headless.cursorShowCount, -1);
        camera.enter3dsMode();
        EXPECT_EQ(headless.cursorShowCount, 0);
        inputState.keys[VK_LBUTTON] = 1;
        camera.update(60, Walk);
        camera.enter3dsMode();  // switching again mid-drag shows it again
        EXPECT_EQ(headless.cursorShowCount, 0);
        inputState.keys[VK_LBUTTON] = 1;
        camera.update(60, Walk);
        EXPECT_EQ(headless.cursorShowCount, -1);
    }
    EXPECT_EQ(headless.cursorShowCount, 0) << "a camera destroyed mid-drag shows the cursor";
}
