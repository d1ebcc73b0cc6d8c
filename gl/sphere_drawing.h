#pragma once
// The globe's vertex arrays sent to GL in immediate mode, one glBegin/glEnd triangle strip per
// band in the mesh's order. The three variants send the same vertices with the same texture
// coordinates; none sets any GL state of its own. An empty mesh sends nothing.

#include <vector>

#include "geometry/sphere.h"
#include "geometry/vector3.h"
#include "gl/gl_caps.h"

// Per vertex: glTexCoord2f (unit 0), glNormal3fv (the position, its own unit normal),
// glVertex3fv.
void drawSphere(const SphereMesh& mesh);

// Per vertex: the texture coordinates on every unit of caps.maxTextureUnits through
// caps.glMultiTexCoord2fARB, then the tangent-space unit vector towards the light as its
// colour (sphereVectorColours), then the position. lightPosition is in the sphere's object
// space.
void drawSphereLightVectors(const GlCaps& caps, const SphereMesh& mesh, Vector3 lightPosition);

// As drawSphereLightVectors, with the half vector encoded instead. The eye is the translation
// column of the inverse modelview, read once before anything is sent, so the caller loads the
// camera's modelview first.
void drawSphereHalfVectors(const GlCaps& caps, const SphereMesh& mesh, Vector3 lightPosition);

// For a normalisation cube map on cubeUnit: per vertex the texture coordinates on every other
// unit, the target's unencoded tangent-space vector (sphereTangentVectors) as cubeUnit's three
// texture coordinates, then the position; no colour. The half vector's eye is read as for
// drawSphereHalfVectors.
void drawSphereCubeVectors(const GlCaps& caps, const SphereMesh& mesh, SphereVector vector,
                           Vector3 lightPosition, int cubeUnit);

// The eye in the sphere's object space, the translation column of the inverse modelview: the
// eye the two functions above make the half vector with.
Vector3 sphereEyePosition();

// The two draws with their vectors at hand, one per vertex of mesh, so that a recipe drawing
// the same vectors again (the passes of an exponent) makes them once: drawSphereLightVectors
// and drawSphereHalfVectors with colours (sphereVectorColours), drawSphereCubeVectors with the
// unencoded vectors (sphereTangentVectors).
void drawSphereColours(const GlCaps& caps, const SphereMesh& mesh,
                       const std::vector<Vector3>& colours);
void drawSphereCubeVectors(const GlCaps& caps, const SphereMesh& mesh,
                           const std::vector<Vector3>& vectors, int cubeUnit);
