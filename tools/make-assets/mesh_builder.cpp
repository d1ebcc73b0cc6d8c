#include "tools/make-assets/mesh_builder.h"

#include <cmath>

namespace {

constexpr float pi = 3.14159265358979f;

Point3 operator+(Point3 a, Point3 b) {
    return Point3{a.x + b.x, a.y + b.y, a.z + b.z};
}
Point3 operator-(Point3 a, Point3 b) {
    return Point3{a.x - b.x, a.y - b.y, a.z - b.z};
}
Point3 operator*(Point3 a, float s) {
    return Point3{a.x * s, a.y * s, a.z * s};
}
Point3 cross(Point3 a, Point3 b) {
    return Point3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Point3 normalized(Point3 a) {
    const float length = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
    return a * (1.0f / length);
}

int stepsFor(float length, float cell) {
    return std::max(1, static_cast<int>(std::lround(length / cell)));
}

}  // namespace

void addPatch(Mesh& mesh, int stepsA, int stepsB, const std::function<Point3(float a, float b)>& at,
              PatchSpan uv) {
    const size_t first = mesh.positions.size();
    for (int j = 0; j <= stepsB; ++j) {
        const float b = static_cast<float>(j) / static_cast<float>(stepsB);
        for (int i = 0; i <= stepsA; ++i) {
            const float a = static_cast<float>(i) / static_cast<float>(stepsA);
            mesh.positions.push_back(at(a, b));
            mesh.texCoords.push_back({uv.a0 + (uv.a1 - uv.a0) * a, uv.b0 + (uv.b1 - uv.b0) * b});
        }
    }
    const auto index = [&](int i, int j) {
        return static_cast<uint16_t>(first + static_cast<size_t>(j) * (stepsA + 1) + i);
    };
    for (int j = 0; j < stepsB; ++j) {
        for (int i = 0; i < stepsA; ++i) {
            mesh.faces.push_back({index(i, j), index(i + 1, j), index(i + 1, j + 1)});
            mesh.faces.push_back({index(i, j), index(i + 1, j + 1), index(i, j + 1)});
        }
    }
}

void addBox(Mesh& mesh, Point3 low, Point3 high, float cell, float tile) {
    const Point3 size = high - low;
    // One side: its corner at a = b = 0, the directions (and lengths) of a and b, chosen so
    // that a x b points out of the box.
    const auto side = [&](Point3 origin, Point3 alongA, Point3 alongB, float lengthA, float lengthB,
                          float startA, float startB) {
        addPatch(
            mesh, stepsFor(lengthA, cell), stepsFor(lengthB, cell),
            [=](float a, float b) {
                return origin + alongA * (a * lengthA) + alongB * (b * lengthB);
            },
            PatchSpan{startA / tile, (startA + lengthA) / tile, startB / tile,
                      (startB + lengthB) / tile});
    };
    const Point3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
    const Point3 minusX{-1, 0, 0}, minusZ{0, 0, -1};
    // Texture offsets follow the world position, so neighbouring boxes continue each other's
    // pattern where their sides line up.
    side(Point3{low.x, low.y, high.z}, x, y, size.x, size.y, low.x, low.y);          // front
    side(Point3{high.x, low.y, low.z}, minusX, y, size.x, size.y, -high.x, low.y);   // back
    side(Point3{high.x, low.y, high.z}, minusZ, y, size.z, size.y, -high.z, low.y);  // right
    side(Point3{low.x, low.y, low.z}, z, y, size.z, size.y, low.z, low.y);           // left
    side(Point3{low.x, high.y, high.z}, x, minusZ, size.x, size.z, low.x, -high.z);  // top
    side(Point3{low.x, low.y, low.z}, x, z, size.x, size.z, low.x, low.z);           // bottom
}

void addLathe(Mesh& mesh, float centreX, float centreZ, const std::vector<ProfilePoint>& profile,
              const std::vector<int>& creases, int segments, int repeatsAround, float tile) {
    std::vector<int> breaks{0};
    breaks.insert(breaks.end(), creases.begin(), creases.end());
    breaks.push_back(static_cast<int>(profile.size()) - 1);
    float travelled = 0.0f;  // along the profile, so v continues from one run to the next
    for (size_t run = 0; run + 1 < breaks.size(); ++run) {
        const int first = breaks[run];
        const int last = breaks[run + 1];
        std::vector<float> distance{0.0f};  // arc length of each point of the run
        for (int k = first + 1; k <= last; ++k) {
            const double run = profile[k].radius - profile[k - 1].radius;
            const double rise = profile[k].height - profile[k - 1].height;
            distance.push_back(distance.back() + static_cast<float>(std::hypot(run, rise)));
        }
        const float runLength = distance.back();
        const int steps = last - first;
        // b walks the profile points of the run; a goes round, from +z towards +x, which
        // makes dP/da x dP/db point away from the axis for a profile drawn bottom to top.
        addPatch(
            mesh, segments, steps,
            [&](float a, float b) {
                const int k = std::min(first + static_cast<int>(std::lround(b * steps)), last);
                const float angle = 2.0f * pi * a;
                const float radius = profile[k].radius;
                return Point3{centreX + radius * std::sin(angle), profile[k].height,
                              centreZ + radius * std::cos(angle)};
            },
            PatchSpan{0.0f, static_cast<float>(repeatsAround), travelled / tile,
                      (travelled + runLength) / tile});
        // addPatch spaced v evenly over the run; give each ring its arc-length position so
        // the texture is not stretched where the profile points are far apart.
        const size_t ringStart =
            mesh.texCoords.size() - static_cast<size_t>(steps + 1) * (segments + 1);
        for (int ring = 0; ring <= steps; ++ring) {
            for (int i = 0; i <= segments; ++i) {
                mesh.texCoords[ringStart + static_cast<size_t>(ring) * (segments + 1) + i][1] =
                    (travelled + distance[ring]) / tile;
            }
        }
        travelled += runLength;
    }
}

void addTorusKnot(Mesh& mesh, Point3 centre, int p, int q, float coreRadius, float swing,
                  float tubeRadius, int stepsAlong, int stepsRound, int repeatsAlong) {
    const auto curve = [=](float t) {
        const float r = coreRadius + swing * std::cos(q * t);
        return Point3{centre.x + r * std::cos(p * t), centre.y + r * std::sin(p * t),
                      centre.z + swing * std::sin(q * t)};
    };
    // The Frenet frame of the closed curve closes on itself, so the tube has no twist seam.
    const auto frame = [&](float t, Point3& tangent, Point3& normal, Point3& binormal) {
        const float h = 1e-3f;
        const Point3 before = curve(t - h), here = curve(t), after = curve(t + h);
        tangent = normalized(after - before);
        normal = normalized((after - here) - (here - before));
        binormal = cross(tangent, normal);
    };
    addPatch(
        mesh, stepsAlong, stepsRound,
        [&](float a, float b) {
            Point3 tangent, normal, binormal;
            const float t = 2.0f * pi * a;
            frame(t, tangent, normal, binormal);
            // Going round against the frame's sense keeps dP/da x dP/db pointing outward.
            const float angle = -2.0f * pi * b;
            return curve(t) + (normal * std::cos(angle) + binormal * std::sin(angle)) * tubeRadius;
        },
        PatchSpan{0.0f, static_cast<float>(repeatsAlong), 0.0f, 1.0f});
}
