#include "model3ds/flat_map_frames.h"

#include <cmath>
#include <new>

namespace {

// A unit vector at right angles to the unit vector n: the cross product with the axis n is
// least along, so it never comes out short.
Vector3 anyPerpendicular(Vector3 n) {
    const float ax = std::fabs(n.x);
    const float ay = std::fabs(n.y);
    const float az = std::fabs(n.z);
    const Vector3 axis = ax <= ay && ax <= az ? Vector3(1, 0, 0)
                         : ay <= az           ? Vector3(0, 1, 0)
                                              : Vector3(0, 0, 1);
    Vector3 t = cross(axis, n);
    t.normalize();
    return t;
}

// Shorter than this after the normal's part is taken out, a tangent is taken as lying along the
// normal: what is left of it is rounding.
constexpr float degenerateTangent = 1e-4f;

}  // namespace

bool computeFlatMapFrames(ModelObject& object, ModelNormals normals) {
    const size_t count = static_cast<size_t>(object.vertexCount);
    if (normals == ModelNormals::Flat || object.normals.size() != count) {
        return true;
    }
    try {
        std::vector<Vector3> tangents(count, Vector3(0, 0, 0));
        std::vector<Vector3> binormals(count, Vector3(0, 0, 0));
        const bool haveTangents = object.tangents.size() == count;
        for (size_t v = 0; v < count; ++v) {
            const Vector3 n = object.normals[v];
            if (n.x == 0.0f && n.y == 0.0f && n.z == 0.0f) {
                continue;
            }
            Vector3 t(0, 0, 0);
            if (haveTangents) {
                t = object.tangents[v] - n * dot(object.tangents[v], n);
            }
            const float length = t.length();
            if (std::isfinite(length) && length > degenerateTangent) {
                t = t * (1.0f / length);
            } else {
                t = anyPerpendicular(n);
            }
            tangents[v] = t;
            binormals[v] = cross(n, t);
        }
        object.tangents = std::move(tangents);
        object.binormals = std::move(binormals);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}
