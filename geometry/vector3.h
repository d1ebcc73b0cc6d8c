#pragma once
// A point, direction or colour of three single-precision floats. The layout is exactly x, y, z
// with nothing else, so &v.x goes straight to glVertex3fv, glNormal3fv and glColor3fv.

#include <cstddef>
#include <type_traits>

// Angles at this interface are degrees; these are pi/180 and 180/pi as 32-bit floats.
constexpr float degreesToRadians = 0.017453292f;
constexpr float radiansToDegrees = 57.29578f;

struct Vector3 {
    float x;
    float y;
    float z;

    Vector3() = default;
    Vector3(float x, float y, float z) : x(x), y(y), z(z) {}

    float length() const;
    // A vector of length exactly 0 becomes (0, 0, 0); every other length is divided by, however
    // small, so the result is always unit length or zero.
    void normalize();
    // Right-handed turn about +Y: a positive angle turns +X towards -Z and +Z towards +X.
    void rotateY(float degrees);
    // The same turn with its cosine and sine already taken, for turning many points by one angle.
    void rotateY(float cosAngle, float sinAngle);
    // Right-handed turn about any axis; only the axis direction matters, not its length.
    void rotateAroundAxis(float degrees, Vector3 axis);
};

static_assert(sizeof(Vector3) == 3 * sizeof(float), "Vector3 must be exactly three floats");
static_assert(std::is_standard_layout_v<Vector3> && std::is_trivially_copyable_v<Vector3>,
              "Vector3 is handed to OpenGL by address");
static_assert(offsetof(Vector3, y) == sizeof(float) && offsetof(Vector3, z) == 2 * sizeof(float),
              "Vector3 components must be contiguous");

inline Vector3 operator-(Vector3 a, Vector3 b) {
    return Vector3(a.x - b.x, a.y - b.y, a.z - b.z);
}

inline Vector3& operator+=(Vector3& a, Vector3 b) {
    a.x += b.x;
    a.y += b.y;
    a.z += b.z;
    return a;
}

// Adds the scalar to every component (used to range-compress a scaled vector into a colour).
inline Vector3 operator+(Vector3 v, float s) {
    return Vector3(v.x + s, v.y + s, v.z + s);
}

inline Vector3 operator*(Vector3 v, float s) {
    return Vector3(s * v.x, s * v.y, s * v.z);
}

inline float dot(Vector3 a, Vector3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Right-handed: cross(x, y) is z.
inline Vector3 cross(Vector3 a, Vector3 b) {
    return Vector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
