/*
 * Moves and turns a viewer and converts its pose into an OpenGL view matrix. A position and the
 * forward, up and right axes are the shared state. Each motion step translates along the current
 * axes, then turns them in one of three styles, and viewMatrix reads the result.
 */
#include <cmath>

#include "camera/camera.h"
#include "platform/platform.h"

namespace {
void turn(Vector3& v, float radians, Vector3 axis) {
    v.rotateAroundAxis(radians * radiansToDegrees, axis);
}

// Turns the whole basis about the world vertical, positive to the left.
void yawLevel(Camera& camera, float yaw) {
    const float c = std::cos(yaw);
    const float s = std::sin(yaw);
    camera.forward.rotateY(c, s);
    camera.right.rotateY(c, s);
    camera.up.rotateY(c, s);
}

// Restores unit length after rounding drift, but not the right angles between the axes.
void normalizeBasis(Camera& camera) {
    camera.forward.normalize();
    camera.right.normalize();
    camera.up.normalize();
}
}  // namespace

void Camera::reset() {
    position = Vector3(0, 0, 10);
    forward = Vector3(0.18f, -0.59f, 0.79f);
    up = Vector3(0.13f, 0.81f, 0.57f);
    right = Vector3(-0.97f, 0, 0.22f);
    centre = Vector3(0, 0, 0);
    distance = 3;
    if (mouseQ3 && holdingPointer) {
        holdPointerAtCentre();
    }
}

void Camera::applyMotion(float moveForward, float moveUp, float moveRight, float pitch, float yaw,
                         float roll, CameraType type) {
    // Uses the axes as they stood before this step's rotation.
    Vector3 translation = forward * moveForward;
    translation += up * moveUp;
    translation += right * moveRight;
    const bool orbit = (type & Orbit) != 0;
    (orbit ? centre : position) += translation;

    switch (type & 0xFF) {
        case Walk2:
            rotateWalk2(pitch, yaw, roll);
            break;
        case Fly:
            rotateFly(pitch, yaw, roll);
            break;
        default:
            rotateWalk(pitch, yaw, roll);
            break;
    }

    if (orbit) {
        // Must follow the rotation, because the new forward swings the eye round centre: centre
        // (0, 0, 0), forward (0, 0, -1) and distance 3 give position (0, 0, 3).
        position = centre - forward * distance;
    }
}

void Camera::rotateWalk(float pitch, float yaw, float /*roll*/) {
    yawLevel(*this, yaw);

    Vector3 trial = forward;
    turn(trial, pitch, right);
    // A horizontal component that changes sign means the pitch passed the vertical: z going from
    // 0.3 to -0.1 gives a negative product.
    if (trial.x * forward.x < 0 || trial.z * forward.z < 0) {
        // The pitch would carry the view over the vertical: stop exactly on it instead, with up
        // turned by the angle that was left.
        const float towards = trial.y > 0 ? 1.0f : -1.0f;
        const float sense = trial.y >= 0 ? 1.0f : -1.0f;
        turn(up, sense * std::acos(towards * forward.y), right);
        forward = Vector3(0, towards, 0);
    } else if ((forward.y == 1.0f && pitch > 0) || (forward.y == -1.0f && pitch < 0)) {
        // Already vertical; only a pitch back towards the horizon moves.
    } else {
        turn(forward, pitch, right);
        turn(up, pitch, right);
    }
    normalizeBasis(*this);
}

void Camera::rotateWalk2(float pitch, float yaw, float /*roll*/) {
    yawLevel(*this, yaw);
    turn(forward, pitch, right);
    turn(up, pitch, right);
    normalizeBasis(*this);
}

// Yaw turns about the camera's own up, so no horizon is kept. Right is normalised before it serves
// as the pitch axis, and forward before it serves as the roll axis.
void Camera::rotateFly(float pitch, float yaw, float roll) {
    turn(forward, yaw, up);
    turn(right, yaw, up);
    right.normalize();
    turn(forward, pitch, right);
    turn(up, pitch, right);
    forward.normalize();
    turn(right, roll, forward);
    turn(up, roll, forward);
    right.normalize();
    up.normalize();
}

Matrix4 Camera::viewMatrix() const {
    Matrix4 view;
    // An OpenGL eye looks down negative z, hence the negated forward.
    view.setRows(right, up, forward * -1.0f);
    // The rotation block applied to -position gives the eye-space translation.
    const Vector3 translation = transformPoint(view, position * -1.0f);
    view.m[12] = translation.x;
    view.m[13] = translation.y;
    view.m[14] = translation.z;
    return view;
}
