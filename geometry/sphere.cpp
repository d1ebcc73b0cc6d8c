#include "geometry/sphere.h"

#include "geometry/matrix4.h"
#include "geometry/sphere_grid.h"

namespace {
// Shorter chords than this (the rings at the poles) give no usable eastward direction.
constexpr float tangentEpsilon = 0.0001f;

Vector3 normalized(Vector3 v) {
    v.normalize();
    return v;
}

// The eastward chord of the equator from one column to the next.
Vector3 equatorChord(const SphereColumn& column, const SphereColumn& previous) {
    const Vector3 onEquator(0.0f, 0.0f, 1.0f);
    return turned(onEquator, column) - turned(onEquator, previous);
}

Vector3 vectorFrom(const SphereVectorTarget& target, Vector3 vertex) {
    Vector3 direction = target.lightPosition - vertex;
    if (target.vector == SphereVector::Half) {
        direction += target.eyePosition - vertex;
    }
    return direction;
}

// Only the 3x3 block is ever written, so transformPoint stays a pure 3x3 product: the vector's
// components along the vertex's tangent, binormal and normal.
template <typename Shape>
std::vector<Vector3> inTangentSpaces(const SphereMesh& mesh, const SphereVectorTarget& target,
                                     Shape shape) {
    Matrix4 frame;
    std::vector<Vector3> vectors;
    vectors.reserve(mesh.vertices.size());
    for (const TangentSphereVertex& vertex : mesh.vertices) {
        frame.setRows(vertex.tangent, vertex.binormal, vertex.position);
        vectors.push_back(shape(frame, vectorFrom(target, vertex.position)));
    }
    return vectors;
}
}  // namespace

SphereMesh sphereMesh(int divisionN, int divisionM) {
    SphereMesh mesh;
    mesh.divisionN = divisionN;
    mesh.divisionM = divisionM;
    if (divisionN <= 0 || divisionM <= 0) {
        return mesh;
    }
    mesh.stripLength = 2 * (divisionM + 1);
    mesh.vertices.reserve(static_cast<size_t>(divisionN) * mesh.stripLength);
    Vector3 previousLower{};
    Vector3 previousUpper{};
    SphereColumn previousColumn{};
    walkSphereGrid(divisionN, divisionM, [&](const SphereBand& band, int j) {
        if (j == 0) {
            const SphereColumn west = sphereColumnBeforeSeam(divisionM);
            previousLower = turned(band.lowerSeed, west);
            previousUpper = turned(band.upperSeed, west);
            previousColumn = west;
        }
        const SphereColumn column = sphereColumn(j, divisionM);
        const Vector3 lower = turned(band.lowerSeed, column);
        const Vector3 upper = turned(band.upperSeed, column);
        const Vector3 above = turned(band.aboveSeed, column);

        // The south pole's ring has no extent: borrow the eastward chord of the ring above.
        // On fine grids the ring below the north pole is that short too, and the ring above
        // it is the pole itself; every ring's chord between two columns points the same way,
        // so the equator's serves.
        const Vector3 lowerChord = lower - previousLower;
        const Vector3 upperChord = upper - previousUpper;
        Vector3 tangent = lowerChord;
        if (lowerChord.length() < tangentEpsilon) {
            tangent = upperChord.length() < tangentEpsilon ? equatorChord(column, previousColumn)
                                                           : upperChord;
        }
        tangent.normalize();
        mesh.vertices.push_back({tangent, normalized(upper - lower), lower, column.s, band.t});

        // At the north pole, keep the tangent of the vertex below.
        const Vector3 upperTangent =
            upperChord.length() < tangentEpsilon ? tangent : normalized(upperChord);
        mesh.vertices.push_back(
            {upperTangent, normalized(above - upper), upper, column.s, band.tUp});

        previousLower = lower;
        previousUpper = upper;
        previousColumn = column;
    });
    return mesh;
}

std::vector<Vector3> sphereVectorColours(const SphereMesh& mesh, const SphereVectorTarget& target) {
    return inTangentSpaces(mesh, target, [](const Matrix4& frame, Vector3 vector) {
        return transformPoint(frame, normalized(vector)) * 0.5f + 0.5f;
    });
}

std::vector<Vector3> sphereTangentVectors(const SphereMesh& mesh,
                                          const SphereVectorTarget& target) {
    return inTangentSpaces(mesh, target, [](const Matrix4& frame, Vector3 vector) {
        return transformPoint(frame, vector);
    });
}
