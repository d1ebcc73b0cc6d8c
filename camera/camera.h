#pragma once
// The viewer: an eye with an orthonormal basis, optionally orbiting a centre, and the view
// matrix of its pose, which the drawing loads. The input side reads the key table and the
// cursor once per frame and scales key motion by the frame time, mouse motion by the pixel.

#include <cstdint>

#include "geometry/matrix4.h"
#include "geometry/vector3.h"
#include "platform/input_state.h"
#include "platform/platform.h"
#include "platform/settings.h"

// A camera type is a rotation style in the low byte, optionally with Orbit: the motion then
// moves the centre, and the eye sits `distance` behind it along `forward`. Any low byte other
// than Walk2 and Fly walks.
using CameraType = int;
constexpr CameraType Walk = 1;
constexpr CameraType Walk2 = 2;
constexpr CameraType Fly = 3;
constexpr CameraType Orbit = 0x100;

// The actions in binding-table order; each has three key slots.
enum class CameraAction {
    Reset,
    Forward,
    Backward,
    Up,
    Down,
    Right,
    Left,
    Farther,
    Nearer,
    RollPositive,
    RollNegative,
    YawLeft,
    YawRight,
    PitchUp,
    PitchDown,
    Slow,
};
constexpr int cameraActionCount = 16;
constexpr int cameraSlotCount = 3;
constexpr uint8_t emptySlot = 255;

struct ScreenPoint {
    int x;
    int y;
};

// Where the q3 mode holds the cursor: in full screen the middle of the size asked for in the
// settings; in a window the middle of the client area on the screen, wherever the window is
// (the same point while a window of the settings' size sits at the screen's origin).
ScreenPoint cursorCentrePoint(const Settings& settings, const ScreenArea& clientArea);

// What a camera reads and moves outside itself; everything must outlive the camera.
struct CameraEnvironment {
    Platform& platform;        // the cursor
    InputState& input;         // keys and buttons; the camera consumes wheel notches
    const Settings& settings;  // the window size, whose middle holds the q3 cursor
};

// One frame's motion: moves in world units along the basis, turns in radians.
struct CameraMotion {
    float moveForward = 0;
    float moveUp = 0;
    float moveRight = 0;
    float pitch = 0;
    float yaw = 0;
    float roll = 0;
};

// The q3 mouse mode holds the pointer only while the window has the input focus and is not
// minimised. When the focus goes the pointer is shown and left where it is; when it comes back
// the pointer is taken again (saved, hidden, put on the centre point), and that frame turns
// nothing.
class Camera {
  public:
    // Starts in the q3 mouse mode (cursor saved, hidden and centred, when the window has the
    // focus) with the default keys and the reset pose.
    explicit Camera(const CameraEnvironment& environment);
    // Gives the cursor back where it was taken from and shows it again.
    virtual ~Camera();
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;

    // Pose (rotation styles and view matrix).
    void reset();
    // Move amounts in world units along the basis as it was before this frame's turn; angles
    // in radians: positive yaw turns left, positive pitch raises the view, positive roll turns
    // right and up about forward.
    void applyMotion(float moveForward, float moveUp, float moveRight, float pitch, float yaw,
                     float roll, CameraType type);
    // Level walking: yaw about the world vertical, pitch that stops exactly at the vertical.
    void rotateWalk(float pitch, float yaw, float roll);
    // As rotateWalk, but the pitch may carry the view over the vertical.
    void rotateWalk2(float pitch, float yaw, float roll);
    // Free flight about the camera's own axes.
    void rotateFly(float pitch, float yaw, float roll);
    // The view matrix of the pose: world to eye space, the eye looking down -Z.
    Matrix4 viewMatrix() const;

    // Controls.
    void bindDefaultKeys();
    void enterQ3Mode();
    void enter3dsMode();
    // In the q3 mode, gives the pointer back when the focus has gone and takes it again when
    // the focus is back; true when the pointer is held. update does this itself.
    bool followInputFocus();
    // The half of followInputFocus for the camera not in use, every frame: it gives the pointer
    // back with the focus but never takes it. Taking saves where the pointer is and puts it on
    // the centre, so a second camera taking it in the same frame would leave the camera in use
    // with the centre saved in place of the user's point.
    void letGoOfPointerWithoutFocus();
    // One frame of keys and mouse; frameRate is in frames per second.
    void update(float frameRate, CameraType type);
    // The parts of update: the keys' motion, then the mouse of the current mode adds its own.
    CameraMotion keyMotion(float frameRate, CameraType type);
    void addQ3Mouse(CameraMotion& motion);
    void add3dsDrag(CameraMotion& motion);
    void consumeWheel();

    Vector3 position;
    Vector3 forward;
    Vector3 up;
    Vector3 right;
    Vector3 centre;
    float distance = 0.0f;
    // World units per unit of motion: every move (keys, drags, the wheel, the orbit distance)
    // is scaled by it, no turn is. 1 for the cameras of the built-in model and the globe; a
    // model kept in its own units gives its size relative to the built-in model.
    float unitScale = 1.0f;

    uint8_t bindings[cameraActionCount][cameraSlotCount] = {};
    bool orbitButtons = true;
    bool mouseQ3 = false;
    bool mouse3ds = false;
    bool dragging = false;
    bool holdingPointer = false;  // the q3 mode has the pointer hidden on its centre point
    // Where the q3 mode last put the pointer: its movement is measured from there, so a window
    // moved (its centre point with it) turns nothing.
    ScreenPoint heldAt{0, 0};
    ScreenPoint savedCursor{0, 0};

  private:
    bool held(CameraAction action) const;
    uint8_t& slot(CameraAction action, int index);
    void releaseMouseButtons();
    ScreenPoint centrePoint() const {
        return cursorCentrePoint(environment.settings, environment.platform.clientAreaOnScreen());
    }
    // Whether this camera keeps the cursor hidden: the q3 mode holding it, or a 3ds drag.
    bool hidesPointer() const { return (mouseQ3 && holdingPointer) || (mouse3ds && dragging); }
    // Saves where the pointer is, hides it unless it is hidden already, puts it on the centre.
    void takePointer(bool alreadyHidden);
    // Shows the pointer again if the q3 mode holds it.
    void letGoOfPointer();
    // Puts the held pointer on the centre point.
    void holdPointerAtCentre();

    CameraEnvironment environment;
};
