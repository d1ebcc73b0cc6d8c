#include <GL/gl.h>
#include <GL/glext.h>

#include "geometry/matrix4.h"
#include "geometry/sphere.h"
#include "geometry/sphere_grid.h"
#include "gl/gl_caps.h"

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

// What the vertex colour carries: the direction to the light, or the half vector.
struct Target {
    Vector3 lightPosition;
    bool halfVector;
    Vector3 eyePosition;

    Vector3 directionFrom(Vector3 vertex) const {
        Vector3 direction = lightPosition - vertex;
        if (halfVector) {
            direction += eyePosition - vertex;
        }
        return normalized(direction);
    }
};

void emitVertex(const GlCaps& caps, Matrix4& frame, const TangentSphereVertex& vertex,
                const Target& target) {
    frame.setRows(vertex.tangent, vertex.binormal, vertex.position);
    const Vector3 colour =
        transformPoint(frame, target.directionFrom(vertex.position)) * 0.5f + 0.5f;
    for (int unit = 0; unit < caps.maxTextureUnits; ++unit) {
        caps.glMultiTexCoord2fARB(GL_TEXTURE0_ARB + unit, vertex.s, vertex.t);
    }
    glColor3fv(&colour.x);
    glVertex3fv(&vertex.position.x);
}

void drawTangentSphere(const GlCaps& caps, int divisionN, int divisionM, const Target& target) {
    // Only the 3x3 block is ever written, so transformPoint stays a pure 3x3 product: the
    // direction's components along the vertex's tangent, binormal and normal.
    Matrix4 frame;
    walkTangentSphere(divisionN, divisionM, [&](const TangentSphereVertex& vertex) {
        emitVertex(caps, frame, vertex, target);
    });
}
}  // namespace

void walkTangentSphere(int divisionN, int divisionM,
                       const std::function<void(const TangentSphereVertex&)>& emit) {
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
        emit({tangent, normalized(upper - lower), lower, column.s, band.t});

        // At the north pole, keep the tangent of the vertex below.
        const Vector3 upperTangent =
            upperChord.length() < tangentEpsilon ? tangent : normalized(upperChord);
        emit({upperTangent, normalized(above - upper), upper, column.s, band.tUp});

        previousLower = lower;
        previousUpper = upper;
        previousColumn = column;
    });
}

void drawSphereLightVectors(const GlCaps& caps, int divisionN, int divisionM,
                            Vector3 lightPosition) {
    drawTangentSphere(caps, divisionN, divisionM, Target{lightPosition, false, Vector3(0, 0, 0)});
}

void drawSphereHalfVectors(const GlCaps& caps, int divisionN, int divisionM,
                           Vector3 lightPosition) {
    Matrix4 modelview;
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview.m);
    const Matrix4 toObject = modelview.inverse();
    const Vector3 eyePosition(toObject.m[12], toObject.m[13], toObject.m[14]);
    drawTangentSphere(caps, divisionN, divisionM, Target{lightPosition, true, eyePosition});
}
