#include <cstring>

#include "camera/camera.h"
#include "platform/virtual_keys.h"

namespace {
constexpr float movementSpeed = 5.0f;  // units per second
constexpr float slowSpeed = 1.0f;
constexpr float keyTurnPerMove = 0.3f;  // radians per unit of movement
constexpr float mouseAnglePerPixel = 0.005f;
constexpr float dragMovePerPixel = 10.0f;  // times the angle per pixel: 0.05 units
constexpr float wheelStep = 1.0f;

// The second slot is where the mouse buttons go when the mode binds them.
constexpr int mouseSlot = 1;

void clampDistance(float& distance) {
    if (distance < 0) {
        distance = 0;
    }
}
}  // namespace

ScreenPoint cursorCentrePoint(const Settings& settings, const ScreenArea& clientArea) {
    if (settings.fullscreen) {
        return ScreenPoint{settings.width / 2, settings.height / 2};
    }
    const int width = clientArea.width > 0 ? clientArea.width : settings.width;
    const int height = clientArea.height > 0 ? clientArea.height : settings.height;
    return ScreenPoint{clientArea.x + width / 2, clientArea.y + height / 2};
}

Camera::Camera(const CameraEnvironment& environment) : environment(environment) {
    releaseMouseButtons();
    enterQ3Mode();
    bindDefaultKeys();
    reset();
}

Camera::~Camera() {
    // A drag hides the cursor as well; whichever mode hid it gives it back.
    if (hidesPointer()) {
        environment.platform.setCursorPos(savedCursor.x, savedCursor.y);
        environment.platform.showCursor(true);
    }
}

void Camera::releaseMouseButtons() {
    environment.input.keys[VK_LBUTTON] = 0;
    environment.input.keys[VK_RBUTTON] = 0;
}

uint8_t& Camera::slot(CameraAction action, int index) {
    return bindings[static_cast<int>(action)][index];
}

bool Camera::held(CameraAction action) const {
    for (uint8_t code : bindings[static_cast<int>(action)]) {
        if (code != emptySlot && environment.input.keys[code]) {
            return true;
        }
    }
    return false;
}

void Camera::bindDefaultKeys() {
    std::memset(bindings, emptySlot, sizeof bindings);
    auto bind = [this](CameraAction action, uint8_t first, uint8_t second = emptySlot,
                       uint8_t third = emptySlot) {
        slot(action, 0) = first;
        slot(action, 1) = second;
        slot(action, 2) = third;
    };
    const bool buttonsMove = mouseQ3 && !orbitButtons;
    const bool buttonsZoom = mouseQ3 && orbitButtons;
    bind(CameraAction::Reset, 'R');
    bind(CameraAction::Forward, VK_UP, buttonsMove ? VK_LBUTTON : emptySlot, 'W');
    bind(CameraAction::Backward, VK_DOWN, buttonsMove ? VK_RBUTTON : emptySlot, 'S');
    bind(CameraAction::Up, VK_HOME);
    bind(CameraAction::Down, VK_END);
    bind(CameraAction::Right, VK_INSERT, 'D');
    bind(CameraAction::Left, VK_DELETE, 'A');
    bind(CameraAction::Farther, VK_ADD, buttonsZoom ? VK_RBUTTON : emptySlot);
    bind(CameraAction::Nearer, VK_SUBTRACT, buttonsZoom ? VK_LBUTTON : emptySlot);
    bind(CameraAction::RollPositive, 'E');
    bind(CameraAction::RollNegative, 'Q');
    bind(CameraAction::YawLeft, VK_LEFT);
    bind(CameraAction::YawRight, VK_RIGHT);
    bind(CameraAction::PitchUp, VK_PRIOR);
    bind(CameraAction::PitchDown, VK_NEXT);
    bind(CameraAction::Slow, VK_SHIFT);
}

void Camera::takePointer(bool alreadyHidden) {
    Platform& system = environment.platform;
    system.getCursorPos(savedCursor.x, savedCursor.y);
    if (!alreadyHidden) {
        system.showCursor(false);
    }
    holdingPointer = true;
    holdPointerAtCentre();
}

void Camera::holdPointerAtCentre() {
    heldAt = centrePoint();
    environment.platform.setCursorPos(heldAt.x, heldAt.y);
}

void Camera::letGoOfPointer() {
    if (holdingPointer) {
        environment.platform.showCursor(true);
        holdingPointer = false;
    }
}

bool Camera::followInputFocus() {
    if (!mouseQ3) {
        return false;
    }
    if (!environment.platform.hasInputFocus()) {
        letGoOfPointer();
    } else if (!holdingPointer) {
        takePointer(false);
    }
    return holdingPointer;
}

void Camera::letGoOfPointerWithoutFocus() {
    if (mouseQ3 && !environment.platform.hasInputFocus()) {
        letGoOfPointer();
    }
}

void Camera::enterQ3Mode() {
    const bool focused = environment.platform.hasInputFocus();
    if (mouseQ3 && holdingPointer) {
        holdPointerAtCentre();
    } else if (focused) {
        // A drag of the 3ds mode may have hidden the cursor already: q3 keeps it hidden.
        takePointer(mouse3ds && dragging);
    } else {
        // Without the focus the pointer is the user's; it is taken when the focus comes.
        if (mouse3ds && dragging) {
            environment.platform.showCursor(true);
        }
        holdingPointer = false;
    }
    slot(CameraAction::Forward, mouseSlot) = orbitButtons ? emptySlot : VK_LBUTTON;
    slot(CameraAction::Backward, mouseSlot) = orbitButtons ? emptySlot : VK_RBUTTON;
    slot(CameraAction::Farther, mouseSlot) = orbitButtons ? VK_RBUTTON : emptySlot;
    slot(CameraAction::Nearer, mouseSlot) = orbitButtons ? VK_LBUTTON : emptySlot;
    releaseMouseButtons();
    mouseQ3 = true;
    mouse3ds = false;
}

void Camera::enter3dsMode() {
    // Leaving q3 gives the cursor back; so does ending a drag that hid it.
    if (hidesPointer()) {
        environment.platform.setCursorPos(savedCursor.x, savedCursor.y);
        environment.platform.showCursor(true);
    }
    holdingPointer = false;
    if (orbitButtons) {
        slot(CameraAction::Farther, mouseSlot) = emptySlot;
        slot(CameraAction::Nearer, mouseSlot) = emptySlot;
    } else {
        slot(CameraAction::Forward, mouseSlot) = emptySlot;
        slot(CameraAction::Backward, mouseSlot) = emptySlot;
    }
    dragging = false;
    releaseMouseButtons();
    mouseQ3 = false;
    mouse3ds = true;
}

void Camera::update(float frameRate, CameraType type) {
    // Taken again only now: the pointer was put on the centre, so this frame it turns nothing.
    const bool wasHolding = holdingPointer;
    const bool holding = followInputFocus();
    CameraMotion motion = keyMotion(frameRate, type);
    if (mouseQ3) {
        if (holding && wasHolding) {
            addQ3Mouse(motion);
        }
    } else if (mouse3ds) {
        add3dsDrag(motion);
        consumeWheel();
    }
    applyMotion(motion.moveForward, motion.moveUp, motion.moveRight, motion.pitch, motion.yaw,
                motion.roll, type);
}

CameraMotion Camera::keyMotion(float frameRate, CameraType type) {
    const float speed = held(CameraAction::Slow) ? slowSpeed : movementSpeed;
    // A rate that is not a positive number (none measured yet) must not fling the camera to
    // infinity or poison the pose with NaN: keys then simply do not move it this frame.
    const float step = frameRate > 0 ? speed / frameRate : 0.0f;
    const float turnStep = step * keyTurnPerMove;
    const float moveStep = step * unitScale;

    if (held(CameraAction::Reset)) {
        reset();
    }

    // Each pair starts at 0, so opposite actions held together cancel.
    auto amount = [this](CameraAction positive, CameraAction negative, float size) {
        float value = 0;
        if (held(positive)) {
            value += size;
        }
        if (held(negative)) {
            value -= size;
        }
        return value;
    };
    CameraMotion motion;
    motion.moveForward = amount(CameraAction::Forward, CameraAction::Backward, moveStep);
    motion.moveUp = amount(CameraAction::Up, CameraAction::Down, moveStep);
    motion.moveRight = amount(CameraAction::Right, CameraAction::Left, moveStep);
    if (type & Orbit) {
        distance += amount(CameraAction::Farther, CameraAction::Nearer, moveStep);
        clampDistance(distance);
    }
    motion.roll = amount(CameraAction::RollPositive, CameraAction::RollNegative, turnStep);
    motion.yaw = amount(CameraAction::YawLeft, CameraAction::YawRight, turnStep);
    motion.pitch = amount(CameraAction::PitchUp, CameraAction::PitchDown, turnStep);
    return motion;
}

// The cursor is held at the centre point; whatever it moved since is this frame's turn.
void Camera::addQ3Mouse(CameraMotion& motion) {
    ScreenPoint p{};
    environment.platform.getCursorPos(p.x, p.y);
    motion.yaw -= static_cast<float>(p.x - heldAt.x) * mouseAnglePerPixel;
    motion.pitch -= static_cast<float>(p.y - heldAt.y) * mouseAnglePerPixel;
    holdPointerAtCentre();
}

void Camera::add3dsDrag(CameraMotion& motion) {
    Platform& system = environment.platform;
    const bool left = environment.input.keys[VK_LBUTTON] != 0;
    const bool rightButton = environment.input.keys[VK_RBUTTON] != 0;
    if (dragging) {
        ScreenPoint p{};
        system.getCursorPos(p.x, p.y);
        const float dx = static_cast<float>(p.x - savedCursor.x) * mouseAnglePerPixel;
        const float dy = static_cast<float>(p.y - savedCursor.y) * mouseAnglePerPixel;
        const float movePerAngle = dragMovePerPixel * unitScale;
        if (left && rightButton) {
            motion.moveForward -= movePerAngle * dy;
            motion.roll += dx;
        } else if (left) {
            motion.yaw -= dx;
            motion.pitch -= dy;
        } else if (rightButton) {
            motion.moveRight += movePerAngle * dx;
            motion.moveUp -= movePerAngle * dy;
        } else {
            dragging = false;
            system.showCursor(true);
        }
        // Back to where the drag began, so the next frame measures only its own movement.
        system.setCursorPos(savedCursor.x, savedCursor.y);
    } else if (left || rightButton) {
        dragging = true;
        system.getCursorPos(savedCursor.x, savedCursor.y);
        system.showCursor(false);
    }
}

// Notches that arrived within one frame set the entry once and count once.
void Camera::consumeWheel() {
    uint8_t* keys = environment.input.keys;
    if (keys[VK_WHEEL_FORWARD]) {
        distance -= wheelStep * unitScale;
        keys[VK_WHEEL_FORWARD] = 0;
    }
    if (keys[VK_WHEEL_BACKWARD]) {
        distance += wheelStep * unitScale;
        keys[VK_WHEEL_BACKWARD] = 0;
    }
    clampDistance(distance);
}
