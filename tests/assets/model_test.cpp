// The default model as the demo loads it (the scene's own arguments), checked for what the
// lighting modes rely on.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "app/gl_caps.h"
#include "app/shell_state.h"
#include "model3ds/model3ds.h"
#include "tests/assets/generated_data.h"
#include "tests/support/headless_gl.h"

namespace {

Vector3 cross(Vector3 a, Vector3 b) {
    return Vector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
float dot(Vector3 a, Vector3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

class DefaultModel : public HeadlessGlTest {
  protected:
    void SetUp() override {
        HeadlessGlTest::SetUp();
        ASSERT_TRUE(queryGlCaps());
        loadFailed = false;
        model = new Model3ds(generatedFile("024model/model.3ds"), TextureFilter::MipmapLinear,
                             false, false, true);
    }
    void TearDown() override {
        delete model;
        loadFailed = false;
        HeadlessGlTest::TearDown();
    }
    Model3ds* model = nullptr;
};

}  // namespace

TEST_F(DefaultModel, LoadsWithoutAnyMessage) {
    EXPECT_FALSE(loadFailed);
    for (const RecordedMessage& message : headless.messages) {
        ADD_FAILURE() << message.caption << ": " << message.text;
    }
}

TEST_F(DefaultModel, EachMaterialTakesTheNormalMapPathItWasMadeFor) {
    // The first candidate of the naming rule that exists wins, so each expected file also
    // shows that no earlier candidate is there.
    const std::map<std::string, std::string> expected{
        {"STONE", "STONE.JPG"},      // no dot3 or bump file: its own colour texture
        {"BRICK", "BRICKbump.tga"},  // a height map
        {"METAL", "METALdot3.bmp"},  // a ready normal map
    };
    ASSERT_EQ(model->materials.size(), expected.size());
    for (const ModelMaterial& material : model->materials) {
        SCOPED_TRACE(material.name);
        ASSERT_EQ(expected.count(material.name), 1u);
        ASSERT_GE(material.bumpIndex, 0);
        EXPECT_EQ(model->textures[material.bumpIndex].fileName,
                  generatedFile("024model/" + expected.at(material.name)));
    }
}

TEST_F(DefaultModel, EveryObjectIsDrawnByTheBumpPasses) {
    ASSERT_FALSE(model->objects.empty());
    for (const ModelObject& object : model->objects) {
        SCOPED_TRACE(object.name);
        EXPECT_TRUE(object.hasTexture);
        EXPECT_TRUE(hasTexCoords(object));
        ASSERT_GE(object.materialIndex, 0);
        const ModelMaterial& material = model->materials[object.materialIndex];
        EXPECT_GE(material.textureIndex, 0);
        EXPECT_GE(material.bumpIndex, 0);
        EXPECT_EQ(object.tangents.size(), object.vertices.size());
    }
}

TEST_F(DefaultModel, StandsOnTheGroundWithinFourUnits) {
    size_t faces = 0;
    float lowest = 1e9f;
    for (const ModelObject& object : model->objects) {
        faces += object.faces.size();
        for (const Vector3& v : object.vertices) {
            lowest = std::min(lowest, v.y);
            EXPECT_LE(std::fabs(v.x), 4.0f);
            EXPECT_LE(std::fabs(v.y), 4.0f);
            EXPECT_LE(std::fabs(v.z), 4.0f);
        }
    }
    EXPECT_NEAR(lowest, 0.0f, 1e-5f);
    EXPECT_GE(faces, 5000u);
    EXPECT_LE(faces, 30000u);
}

// Every object is a closed surface wound outward (positive enclosed volume), and its texture
// runs right-handed over it (T x B along N), so the normal maps are neither inside out nor
// mirrored; no face spans a jump in the texture coordinates.
TEST_F(DefaultModel, SurfacesFaceOutwardWithUnmirroredSmoothTextureFrames) {
    for (const ModelObject& object : model->objects) {
        SCOPED_TRACE(object.name);
        double volume = 0;
        for (const ModelFace& face : object.faces) {
            const Vector3 a = object.vertices[face[0]];
            const Vector3 b = object.vertices[face[1]];
            const Vector3 c = object.vertices[face[2]];
            volume += dot(a, cross(b, c)) / 6.0;
            for (int corner = 0; corner < 3; ++corner) {
                const TexCoord& p = object.texCoords[face[corner]];
                const TexCoord& q = object.texCoords[face[(corner + 1) % 3]];
                ASSERT_LT(std::max(std::fabs(p.u - q.u), std::fabs(p.v - q.v)), 0.5f);
            }
        }
        EXPECT_GT(volume, 0.0);
        size_t mirrored = 0;
        for (size_t i = 0; i < object.vertices.size(); ++i) {
            const Vector3 frameNormal = cross(object.tangents[i], object.binormals[i]);
            if (dot(frameNormal, object.normals[i]) <= 0.0f) {
                ++mirrored;
            }
        }
        EXPECT_EQ(mirrored, 0u);
    }
}
