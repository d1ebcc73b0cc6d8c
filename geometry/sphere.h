#pragma once
// The globe: a unit sphere centred on the origin, generated afresh in immediate mode on every
// call as divisionN latitude bands (one triangle strip each, south to north) of divisionM + 1
// columns (the seam at 0 and 360 degrees is emitted twice, with s = 0 and s = 1). All three
// variants visit the same vertices in the same order with the same texture coordinates; none
// sets any GL state of its own. Nothing is emitted for divisionN <= 0 or divisionM <= 0.

#include <functional>

#include "geometry/vector3.h"
#include "gl/gl_caps.h"

// Per vertex: glTexCoord2f (unit 0), glNormal3fv (the position, its own unit normal),
// glVertex3fv.
void drawSphere(int divisionN, int divisionM);

// Per vertex: the texture coordinates on every unit of caps.maxTextureUnits through
// caps.glMultiTexCoord2fARB, then the tangent-space unit vector towards the light,
// range-compressed into the colour (0.5 v + 0.5: tangent in red, binormal in green, normal in
// blue), then the position. lightPosition is in the sphere's object space.
void drawSphereLightVectors(const GlCaps& caps, int divisionN, int divisionM,
                            Vector3 lightPosition);

// As drawSphereLightVectors, with the half vector normalize((light - V) + (eye - V)) encoded
// instead. The eye is the translation column of the inverse modelview, read once before
// anything is emitted, so the caller loads the camera's modelview first.
void drawSphereHalfVectors(const GlCaps& caps, int divisionN, int divisionM, Vector3 lightPosition);

// One vertex of the tangent-space sphere: its frame (tangent, binormal and the position, which
// is its own unit normal) and texture coordinates.
struct TangentSphereVertex {
    Vector3 tangent;
    Vector3 binormal;
    Vector3 position;
    float s;
    float t;
};

// The vertices the two variants above emit, in their order, inside the same glBegin/glEnd
// strips; emit sends whatever attributes it needs.
void walkTangentSphere(int divisionN, int divisionM,
                       const std::function<void(const TangentSphereVertex&)>& emit);
