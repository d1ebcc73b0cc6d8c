/*
 * Length, normalisation and turns for Vector3, worked in place in single precision. The degree
 * forms convert to radians first, and the one-angle rotateY then hands its cosine and sine to the
 * overload that does the arithmetic.
 */
#include "geometry/vector3.h"

#include <cmath>

float Vector3::length() const {
    return std::sqrt(x * x + y * y + z * z);
}

void Vector3::normalize() {
    const float d = length();
    if (d == 0.0f) {
        x = y = z = 0.0f;
        return;
    }
    x /= d;
    y /= d;
    z /= d;
}

void Vector3::rotateY(float degrees) {
    const float angle = degrees * degreesToRadians;
    rotateY(std::cos(angle), std::sin(angle));
}

void Vector3::rotateY(float cosAngle, float sinAngle) {
    // Both old components are kept because x is overwritten before z is computed. Cosine 0 and
    // sine 1 take (0, 0, 1) to (1, 0, 0).
    const float oldX = x;
    const float oldZ = z;
    x = cosAngle * oldX + sinAngle * oldZ;
    z = cosAngle * oldZ - sinAngle * oldX;
}

void Vector3::rotateAroundAxis(float degrees, Vector3 axis) {
    const float theta = degrees * degreesToRadians;
    // The matrix below needs a unit axis of nonzero length.
    axis.normalize();
    const float ax = axis.x;
    const float ay = axis.y;
    const float az = axis.z;
    const float c = std::cos(theta);
    const float s = std::sin(theta);
    const float t = 1.0f - c;
    const float oldX = x;
    const float oldY = y;
    const float oldZ = z;
    x = oldX * (c + t * ax * ax) + oldY * (t * ax * ay - s * az) + oldZ * (t * ax * az + s * ay);
    y = oldX * (t * ax * ay + s * az) + oldY * (c + t * ay * ay) + oldZ * (t * ay * az - s * ax);
    z = oldX * (t * ax * az - s * ay) + oldY * (t * ay * az + s * ax) + oldZ * (c + t * az * az);
}
