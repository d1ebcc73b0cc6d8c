// The frames of objects drawn with the flat normal map: orthonormal about each normal, keeping
// the direction of the texture's tangent where it has one across the normal.

#include <gtest/gtest.h>

#include <cmath>

#include "model3ds/flat_map_frames.h"
#include "tests/support/vector_checks.h"

namespace {

constexpr float near = 1e-5f;

TEST(FlatMapFrames, OrthonormalAboutTheNormalKeepingTheTexturesTangentAcrossIt) {
    const float r = std::sqrt(0.5f);
    ModelObject object;
    object.vertexCount = 4;
    object.normals = {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}, {0, 0, 0}};
    // Leaning 45 degrees out of the surface; along the normal (no use); none; any.
    object.tangents = {{r, 0, r}, {0, 1, 0}, {0, 0, 0}, {1, 0, 0}};
    object.binormals = object.tangents;
    ASSERT_TRUE(computeFlatMapFrames(object, ModelNormals::Smooth));
    ASSERT_EQ(object.tangents.size(), 4u);
    expectVector(object.tangents[0], Vector3(1, 0, 0), near);
    expectVector(object.binormals[0], Vector3(0, 1, 0), near);
    for (int v : {1, 2}) {
        SCOPED_TRACE(v);
        const Vector3 n = object.normals[v];
        const Vector3 t = object.tangents[v];
        EXPECT_NEAR(t.length(), 1.0f, 1e-6f);
        EXPECT_NEAR(dot(t, n), 0.0f, 1e-6f);
        expectVector(object.binormals[v], cross(n, t), near);
    }
    expectVector(object.tangents[3], Vector3(0, 0, 0), near);  // no normal, no frame
    expectVector(object.binormals[3], Vector3(0, 0, 0), near);

    // One normal per face cannot carry per-vertex frames: nothing is made.
    ModelObject flat;
    flat.vertexCount = 3;
    flat.faceCount = 1;
    flat.normals = {{0, 0, 1}};
    ASSERT_TRUE(computeFlatMapFrames(flat, ModelNormals::Flat));
    EXPECT_TRUE(flat.tangents.empty());
}

}  // namespace
