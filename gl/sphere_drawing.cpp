/*
 * Sends a SphereMesh to GL strip by strip: one shared loop walks the vertices and each drawing
 * function gives it a lambda that sends a single vertex. The light and half vector variants first
 * compute an array with one entry per vertex, then pass it to the function that takes ready
 * vectors. The position goes last in each lambda, since glVertex emits the vertex with the
 * attributes current at that moment.
 */
#include "gl/sphere_drawing.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <vector>

#include "geometry/matrix4.h"

namespace {
// The vertex count must be a multiple of stripLength: 12 vertices in strips of 4 start at 0, 4 and
// 8, while strips of 5 would index past the end.
template <typename SendVertex>
void drawStrips(const SphereMesh& mesh, SendVertex sendVertex) {
    // A mesh with vertices has strips of at least four; an empty one has a length of zero.
    const size_t stripLength = static_cast<size_t>(mesh.stripLength);
    for (size_t first = 0; first < mesh.vertices.size(); first += stripLength) {
        glBegin(GL_TRIANGLE_STRIP);
        for (size_t i = first; i < first + stripLength; ++i) {
            sendVertex(i, mesh.vertices[i]);
        }
        glEnd();
    }
}
}  // namespace

void drawSphere(const SphereMesh& mesh) {
    drawStrips(mesh, [](size_t, const TangentSphereVertex& vertex) {
        glTexCoord2f(vertex.s, vertex.t);
        // GL reads three floats from this address, so Vector3 must hold x, y and z as adjacent
        // floats.
        glNormal3fv(&vertex.position.x);
        glVertex3fv(&vertex.position.x);
    });
}

void drawSphereLightVectors(const GlCaps& caps, const SphereMesh& mesh, Vector3 lightPosition) {
    drawSphereColours(
        caps, mesh,
        sphereVectorColours(mesh, {SphereVector::ToLight, lightPosition, Vector3(0, 0, 0)}));
}

void drawSphereHalfVectors(const GlCaps& caps, const SphereMesh& mesh, Vector3 lightPosition) {
    drawSphereColours(
        caps, mesh,
        sphereVectorColours(mesh, {SphereVector::Half, lightPosition, sphereEyePosition()}));
}

void drawSphereCubeVectors(const GlCaps& caps, const SphereMesh& mesh, SphereVector vector,
                           Vector3 lightPosition, int cubeUnit) {
    // Only the half vector reads the modelview back and inverts it; the other case passes a zero
    // eye.
    const Vector3 eyePosition =
        vector == SphereVector::Half ? sphereEyePosition() : Vector3(0.0f, 0.0f, 0.0f);
    drawSphereCubeVectors(
        caps, mesh, sphereTangentVectors(mesh, {vector, lightPosition, eyePosition}), cubeUnit);
}

Vector3 sphereEyePosition() {
    Matrix4 modelview;
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview.m);
    const Matrix4 toObject = modelview.inverse();
    // The eye is the origin of eye space, and the inverse takes the origin to its last column,
    // elements 12 to 14 in GL's column order. A modelview that only translates by (0, 0, -5) gives
    // the eye (0, 0, 5).
    return Vector3(toObject.m[12], toObject.m[13], toObject.m[14]);
}

void drawSphereColours(const GlCaps& caps, const SphereMesh& mesh,
                       const std::vector<Vector3>& colours) {
    drawStrips(mesh, [&](size_t i, const TangentSphereVertex& vertex) {
        for (int unit = 0; unit < caps.maxTextureUnits; ++unit) {
            caps.glMultiTexCoord2fARB(GL_TEXTURE0_ARB + unit, vertex.s, vertex.t);
        }
        // Indexed by mesh vertex, so colours needs at least as many entries as mesh.vertices.
        glColor3fv(&colours[i].x);
        glVertex3fv(&vertex.position.x);
    });
}

void drawSphereCubeVectors(const GlCaps& caps, const SphereMesh& mesh,
                           const std::vector<Vector3>& vectors, int cubeUnit) {
    drawStrips(mesh, [&](size_t i, const TangentSphereVertex& vertex) {
        for (int unit = 0; unit < caps.maxTextureUnits; ++unit) {
            // The cube unit takes its three-component vector after the loop instead.
            if (unit != cubeUnit) {
                caps.glMultiTexCoord2fARB(GL_TEXTURE0_ARB + unit, vertex.s, vertex.t);
            }
        }
        caps.glMultiTexCoord3fvARB(GL_TEXTURE0_ARB + cubeUnit, &vectors[i].x);
        glVertex3fv(&vertex.position.x);
    });
}
