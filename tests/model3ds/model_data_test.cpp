#include "model3ds/model_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "model_gl/model3ds.h"
#include "tests/model3ds/model_files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/vector_checks.h"

namespace {

constexpr float near = 1e-4f;

// Loads a writer-made file through the whole constructor (no textures are involved).
class ModelFromFile : public ::testing::Test {
  protected:
    Model3ds& load(const File3ds& file, ModelNormals normals = ModelNormals::Smooth,
                   FaceLinks faceLinks = FaceLinks::Skip, BumpMaps bumpMaps = BumpMaps::Load) {
        const std::string path = dir.path() + "/model.3ds";
        std::string error;
        EXPECT_TRUE(write3dsFile(file, path, error)) << error;
        ModelOptions options;
        options.filter = TextureFilter::Linear;
        options.normals = normals;
        options.faceLinks = faceLinks;
        options.bumpMaps = bumpMaps;
        model = std::make_unique<Model3ds>(path, options, caps, report);
        EXPECT_FALSE(report.failed());
        return *model;
    }

    // No GL context: the files hold no materials, so no texture is made and the capabilities
    // (never probed) are not used.
    GlCaps caps;
    RecordingReport report;
    TempDir dir;
    std::unique_ptr<Model3ds> model;
};

File3ds oneObject(const Object3ds& object) {
    File3ds file;
    file.objects = {object};
    return file;
}

// Two faces meeting at vertices 0 and 2 with file normals (0, 0, 1) and (1, 0, 0); vertex 4 is
// used by no face, vertex 5 only by a degenerate one.
Object3ds bentPair() {
    Object3ds object;
    object.name = "bent";
    object.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {7, 7, 7}, {2, 2, 2}};
    object.faces = {{0, 1, 2}, {0, 2, 3}, {5, 5, 1}};
    return object;
}

TEST_F(ModelFromFile, SmoothNormalsAreMeansOfFaceNormalsInYUpAxes) {
    const Model3ds& m = load(oneObject(bentPair()));
    ASSERT_EQ(m.objects.size(), 1u);
    const ModelObject& object = m.objects[0];
    ASSERT_EQ(object.normals.size(), 6u);
    // File (0.7071, 0, 0.7071) held as (x, z, -y).
    expectVector(object.normals[0], Vector3(0.70710677f, 0.70710677f, 0.0f), near);
    expectVector(object.normals[2], Vector3(0.70710677f, 0.70710677f, 0.0f), near);
    expectVector(object.normals[1], Vector3(0, 1, 0),
                 near);  // only in the first face: file (0, 0, 1)
    expectVector(object.normals[3], Vector3(1, 0, 0), near);
    expectVector(object.normals[4], Vector3(0, 0, 0), near);  // in no face
    expectVector(object.normals[5], Vector3(0, 0, 0), near);  // only in a degenerate face
    // File vertex (0, 1, 0) is held as (0, 0, -1).
    expectVector(object.vertices[2], Vector3(0, 0, -1), near);
    // No coordinates and no material: the frame of the flat normal map, any orthonormal pair
    // about each normal; none where the normal is zero.
    ASSERT_EQ(object.tangents.size(), 6u);
    ASSERT_EQ(object.binormals.size(), 6u);
    for (int v : {0, 1, 2, 3}) {
        SCOPED_TRACE(v);
        const Vector3 n = object.normals[v];
        const Vector3 t = object.tangents[v];
        const Vector3 b = object.binormals[v];
        EXPECT_NEAR(t.length(), 1.0f, 1e-6f);
        EXPECT_NEAR(dot(t, n), 0.0f, 1e-6f);
        EXPECT_NEAR(dot(b, t), 0.0f, 1e-6f);
        const Vector3 c = cross(t, b);  // T x B = N: a right-handed frame about the normal
        expectVector(c, Vector3(n.x, n.y, n.z), near);
    }
    expectVector(object.tangents[4], Vector3(0, 0, 0), near);
    expectVector(object.binormals[5], Vector3(0, 0, 0), near);
    EXPECT_TRUE(object.faceLinks.empty());
    EXPECT_TRUE(m.textures.empty());  // no materials
}

TEST_F(ModelFromFile, FlatNormalsAreOnePerFace) {
    const Model3ds& m = load(oneObject(bentPair()), ModelNormals::Flat);
    const ModelObject& object = m.objects[0];
    ASSERT_EQ(object.normals.size(), 3u);
    expectVector(object.normals[0], Vector3(0, 1, 0), near);
    expectVector(object.normals[1], Vector3(1, 0, 0), near);
    expectVector(object.normals[2], Vector3(0, 0, 0), near);
}

TEST_F(ModelFromFile, SquareGetsItsTangentFrame) {
    Object3ds square;
    square.name = "square";
    square.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    square.faces = {{0, 1, 2}, {0, 2, 3}};
    square.texCoords = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const ModelObject& object = load(oneObject(square)).objects[0];
    ASSERT_EQ(object.tangents.size(), 4u);
    ASSERT_EQ(object.binormals.size(), 4u);
    for (int v = 0; v < 4; ++v) {
        SCOPED_TRACE(v);
        expectVector(object.normals[v], Vector3(0, 1, 0), near);
        expectVector(object.tangents[v], Vector3(1, 0, 0), near);
        expectVector(object.binormals[v], Vector3(0, 0, -1), near);
    }
}

TEST_F(ModelFromFile, NoTangentFramesWithoutBumpMapsOrWithFlatNormals) {
    Object3ds object = triangle("t", "");
    struct Case {
        ModelNormals normals;
        BumpMaps bumpMaps;
        size_t tangents;
    };
    const Case cases[] = {
        {ModelNormals::Smooth, BumpMaps::Skip, 0},
        {ModelNormals::Flat, BumpMaps::Load, 0},
        {ModelNormals::Smooth, BumpMaps::Load, 3},
    };
    for (const Case& c : cases) {
        const Model3ds& m = load(oneObject(object), c.normals, FaceLinks::Skip, c.bumpMaps);
        EXPECT_EQ(m.objects[0].tangents.size(), c.tangents)
            << (c.normals == ModelNormals::Flat ? "flat" : "smooth") << " normals, bump maps "
            << (c.bumpMaps == BumpMaps::Load ? "loaded" : "skipped");
    }
}

TEST_F(ModelFromFile, FaceLinksAndPlanes) {
    // Two faces sharing the edge 1-2 (corner 1 of face 0, corner 2 of face 1), in the file
    // plane z = 1.
    Object3ds pair;
    pair.name = "pair";
    pair.vertices = {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}};
    pair.faces = {{0, 1, 2}, {3, 2, 1}};
    const ModelObject& object =
        load(oneObject(pair), ModelNormals::Smooth, FaceLinks::Build).objects[0];
    ASSERT_EQ(object.faceLinks.size(), 2u);
    EXPECT_EQ(object.faceLinks[0].neighbours, (std::array<int32_t, 3>{-1, 1, -1}));
    EXPECT_EQ(object.faceLinks[1].neighbours, (std::array<int32_t, 3>{-1, 0, -1}));
    for (const FaceLink& link : object.faceLinks) {
        // File plane (0, 0, 1, -1) held as (a, c, -b, d).
        EXPECT_FLOAT_EQ(link.a, 0.0f);
        EXPECT_FLOAT_EQ(link.b, 1.0f);
        EXPECT_FLOAT_EQ(link.c, 0.0f);
        EXPECT_FLOAT_EQ(link.d, -1.0f);
    }
}

// A random mesh on few vertices, so that edges are shared by many faces in both directions and
// faces repeat corners.
ModelObject crowdedMesh(unsigned seed, int vertexCount, int faceCount) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> corner(0, vertexCount - 1);
    std::uniform_real_distribution<float> coordinate(-1, 1);
    ModelObject object;
    object.vertexCount = vertexCount;
    object.faceCount = faceCount;
    for (int v = 0; v < vertexCount; ++v) {
        object.vertices.emplace_back(coordinate(random), coordinate(random), coordinate(random));
    }
    for (int f = 0; f < faceCount; ++f) {
        object.faces.push_back({static_cast<uint16_t>(corner(random)),
                                static_cast<uint16_t>(corner(random)),
                                static_cast<uint16_t>(corner(random))});
    }
    return object;
}

TEST(ModelData, FaceLinksMatchComparingEveryPairOfFaces) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        ModelObject object = crowdedMesh(seed, 6, 40);
        computeFaceLinks(object);
        std::vector<std::array<int32_t, 3>> expected(object.faceCount, {-1, -1, -1});
        for (int b = 0; b + 1 < object.faceCount; ++b) {
            for (int l = 0; l < 3; ++l) {
                if (expected[b][l] != -1) {
                    continue;
                }
                const int p = object.faces[b][l], q = object.faces[b][(l + 1) % 3];
                for (int k = b + 1; k < object.faceCount; ++k) {
                    for (int g = 0; g < 3; ++g) {
                        const int r = object.faces[k][g], s = object.faces[k][(g + 1) % 3];
                        if ((p == r && q == s) || (p == s && q == r)) {
                            expected[b][l] = k;
                            expected[k][g] = b;
                        }
                    }
                }
            }
        }
        for (int f = 0; f < object.faceCount; ++f) {
            ASSERT_EQ(object.faceLinks[f].neighbours, expected[f]) << "seed " << seed;
        }
    }
}

TEST(ModelData, GatheredNormalsMatchScanningEveryFace) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        ModelObject object = crowdedMesh(seed, 12, 30);
        ASSERT_TRUE(computeNormals(object, ModelNormals::Smooth, FaceLinks::Skip));
        for (int v = 0; v < object.vertexCount; ++v) {
            Vector3 sum(0, 0, 0);
            int count = 0;
            for (const ModelFace& face : object.faces) {
                if (face[0] != v && face[1] != v && face[2] != v) {
                    continue;
                }
                const Vector3 p0 = object.vertices[face[0]];
                const Vector3 e1 = object.vertices[face[1]] - p0;
                const Vector3 e2 = object.vertices[face[2]] - p0;
                Vector3 n(e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z,
                          e1.x * e2.y - e1.y * e2.x);
                n.normalize();
                sum += n;
                ++count;
            }
            Vector3 expected = count ? sum * (1.0f / count) : Vector3(0, 0, 0);
            expected.normalize();
            EXPECT_EQ(object.normals[v].x, expected.x) << "seed " << seed << " vertex " << v;
            EXPECT_EQ(object.normals[v].y, expected.y);
            EXPECT_EQ(object.normals[v].z, expected.z);
        }
    }
}

TEST(ModelData, TangentsIgnoreFacesWithoutTextureArea) {
    // A square whose second face has all three corners at one texture coordinate.
    ModelObject object;
    object.vertexCount = object.texCoordCount = 4;
    object.faceCount = 2;
    object.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    object.faces = {{{0, 1, 2}}, {{1, 3, 2}}};
    object.texCoords = {{0, 0}, {1, 0}, {1, 1}, {1, 1}};
    ASSERT_TRUE(computeNormals(object, ModelNormals::Smooth, FaceLinks::Skip));
    ASSERT_TRUE(computeTangentSpace(object, ModelNormals::Smooth));
    expectVector(object.tangents[0], Vector3(1, 0, 0), near);
    expectVector(object.tangents[1], Vector3(1, 0, 0), near);  // not spoilt by the flat face
    expectVector(object.tangents[3], Vector3(0, 0, 0), near);  // only in the flat face
    for (const Vector3& t : object.tangents) {
        EXPECT_TRUE(std::isfinite(t.x) && std::isfinite(t.y) && std::isfinite(t.z));
    }
}

// Two faces folded along their shared edge, with texture axes that do not follow the fold: the
// shared vertices' tangents are the sums of both face tangents, normalised as they are, and so
// lean out of the plane perpendicular to the mean normal. Made orthogonal to the normal they
// would be (0, -1, 0) instead.
TEST(ModelData, TangentsAreRawFaceSumsNotMadeOrthogonalToTheNormal) {
    ModelObject object;
    object.vertexCount = object.texCoordCount = 4;
    object.faceCount = 2;
    object.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    object.faces = {{{0, 1, 2}}, {{0, 2, 3}}};  // normals +z and +x
    object.texCoords = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    ASSERT_TRUE(computeNormals(object, ModelNormals::Smooth, FaceLinks::Skip));
    ASSERT_TRUE(computeTangentSpace(object, ModelNormals::Smooth));
    ASSERT_EQ(object.tangents.size(), 4u);
    ASSERT_EQ(object.binormals.size(), 4u);
    // Face tangents, worked out by hand: (1, 0, 0) for the first face, (0, -1, 1) for the second.
    const float third = 0.57735027f;
    const float half = 0.70710677f;
    struct Expected {
        int vertex;
        Vector3 normal;
        Vector3 tangent;
    };
    const Expected cases[] = {
        {0, {half, 0, half}, {third, -third, third}},  // in both faces
        {2, {half, 0, half}, {third, -third, third}},
        {1, {0, 0, 1}, {1, 0, 0}},         // first face only
        {3, {1, 0, 0}, {0, -half, half}},  // second face only
    };
    for (const Expected& c : cases) {
        SCOPED_TRACE(c.vertex);
        const Vector3 n = object.normals[c.vertex];
        expectVector(n, Vector3(c.normal.x, c.normal.y, c.normal.z), near);
        const Vector3 t = object.tangents[c.vertex];
        expectVector(t, Vector3(c.tangent.x, c.tangent.y, c.tangent.z), near);
        // The binormal is N x T made unit length, with T as it stands.
        Vector3 b(n.y * t.z - n.z * t.y, n.z * t.x - n.x * t.z, n.x * t.y - n.y * t.x);
        b.normalize();
        expectVector(object.binormals[c.vertex], Vector3(b.x, b.y, b.z), near);
    }
    // The shared vertices' tangents are not perpendicular to their normals.
    const Vector3 t0 = object.tangents[0];
    const Vector3 n0 = object.normals[0];
    EXPECT_GT(t0.x * n0.x + t0.y * n0.y + t0.z * n0.z, 0.8f);
}

}  // namespace
