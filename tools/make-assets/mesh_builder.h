#pragma once
// Triangle meshes built from parametric patches, in the demo's Y-up world coordinates.
//
// Every patch is a grid over two parameters (a, b) in [0, 1] x [0, 1]. Its triangles wind so
// that the face normal is dP/da x dP/db, and its texture coordinates grow with a (u) and with
// b (v). A patch whose dP/da x dP/db points out of the solid is therefore seen from outside
// with u to the right and v upward: the tangent frame the demo derives is right-handed and
// its normal maps are never mirrored. Each patch has vertices of its own, so the edges
// between patches are creases, while inside a patch normals and tangents vary smoothly.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct Point3 {
    float x, y, z;
};

struct Mesh {
    std::string name;
    std::string material;
    std::vector<Point3> positions;
    std::vector<std::array<float, 2>> texCoords;  // one pair per position
    std::vector<std::array<uint16_t, 3>> faces;
};

struct PatchSpan {
    float a0, a1;  // texture u at a = 0 and a = 1
    float b0, b1;  // texture v at b = 0 and b = 1
};

// Adds a grid of `stepsA` x `stepsB` quads (two triangles each) over the surface.
void addPatch(Mesh& mesh, int stepsA, int stepsB, const std::function<Point3(float a, float b)>& at,
              PatchSpan uv);

// A closed box from `low` to `high`, each side a patch of about `cell` world units per quad,
// textured at `tile` world units per texture repeat, so textures keep their scale on every
// side.
void addBox(Mesh& mesh, Point3 low, Point3 high, float cell, float tile);

// A solid of revolution about the vertical axis through (centreX, centreZ). The profile is a
// list of (radius, height) points from bottom to top; each run of points between two creases
// (indices listed in `creases`) becomes a patch of its own, so its sharp corners stay sharp.
// `segments` quads go round, and the texture repeats `repeatsAround` times round (a whole
// number, so the seam matches) and once every `tile` units along the profile.
struct ProfilePoint {
    float radius, height;
};
void addLathe(Mesh& mesh, float centreX, float centreZ, const std::vector<ProfilePoint>& profile,
              const std::vector<int>& creases, int segments, int repeatsAround, float tile);

// A tube of radius `tubeRadius` along the (p, q) torus knot whose core circle has radius
// `coreRadius` and whose winding swings `swing` units about it, centred at `centre` in the
// plane facing +z. The texture repeats `repeatsAlong` times along the tube and once round it.
void addTorusKnot(Mesh& mesh, Point3 centre, int p, int q, float coreRadius, float swing,
                  float tubeRadius, int stepsAlong, int stepsRound, int repeatsAlong);
