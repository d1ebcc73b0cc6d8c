#pragma once
// The globe: a unit sphere centred on the origin as divisionN latitude bands (one triangle
// strip each, south to north) of divisionM + 1 columns (the seam at 0 and 360 degrees comes
// twice, with s = 0 and s = 1), and the vertex colours its per-pixel lighting passes carry.
// Plain arrays: the drawing layer sends them to GL.

#include <vector>

#include "geometry/vector3.h"

// One vertex of the sphere: its frame (tangent, binormal and the position, which is its own
// unit normal) and texture coordinates.
struct TangentSphereVertex {
    Vector3 tangent;
    Vector3 binormal;
    Vector3 position;
    float s;
    float t;
};

struct SphereMesh {
    int divisionN = 0;
    int divisionM = 0;
    // Vertices of each band's strip: the lower and then the upper vertex of every column.
    int stripLength = 0;
    // The strips one after another, south to north; empty for divisionN <= 0 or
    // divisionM <= 0.
    std::vector<TangentSphereVertex> vertices;
};

SphereMesh sphereMesh(int divisionN, int divisionM);

// What a vertex colour carries: the unit vector towards the light, or the half vector
// normalize((light - V) + (eye - V)).
enum class SphereVector { ToLight, Half };

struct SphereVectorTarget {
    SphereVector vector;
    Vector3 lightPosition;  // in the sphere's object space
    Vector3 eyePosition;    // likewise; only the half vector uses it
};

// Per vertex of the mesh: the target's vector taken into the vertex's tangent space and
// range-compressed into a colour (0.5 v + 0.5: tangent in red, binormal in green, normal in
// blue).
std::vector<Vector3> sphereVectorColours(const SphereMesh& mesh, const SphereVectorTarget& target);

// Per vertex of the mesh: the target's vector before it is normalised (light - V, or the sum
// (light - V) + (eye - V)) taken into the vertex's tangent space, unencoded. Interpolated as a
// texture coordinate and renormalised per pixel by a normalisation cube map, it keeps the
// direction the per-pixel vector has, which interpolated unit vectors lose.
std::vector<Vector3> sphereTangentVectors(const SphereMesh& mesh, const SphereVectorTarget& target);
