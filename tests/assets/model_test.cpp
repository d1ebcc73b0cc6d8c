// The default model's geometry as the demo holds it after loading (the scene's own
// arguments): where it stands, and the surface frames the lighting modes rely on. What the
// loader made of its materials is checked through lumivale-inspect.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "model3ds/model_placement.h"
#include "model3ds/reader3ds.h"
#include "model_gl/model3ds.h"
#include "tests/assets/generated_data.h"
#include "tests/support/headless_gl.h"

namespace {

class DefaultModel : public HeadlessGlTest {
  protected:
    void SetUp() override {
        HeadlessGlTest::SetUp();
        ASSERT_TRUE(probeCaps());
        model = std::make_unique<Model3ds>(generatedFile("024model/model.3ds"), ModelOptions{},
                                           caps, report);
    }
    void TearDown() override {
        model.reset();  // textures go while the context is current
        HeadlessGlTest::TearDown();
    }
    RecordingReport report;
    std::unique_ptr<Model3ds> model;
};

}  // namespace

TEST_F(DefaultModel, StandsOnTheGroundWithinFourUnits) {
    float lowest = 1e9f;
    for (const ModelObject& object : model->objects) {
        for (const Vector3& v : object.vertices) {
            lowest = std::min(lowest, v.y);
            EXPECT_LE(std::fabs(v.x), 4.0f);
            EXPECT_LE(std::fabs(v.y), 4.0f);
            EXPECT_LE(std::fabs(v.z), 4.0f);
        }
    }
    EXPECT_NEAR(lowest, 0.0f, 1e-5f);
}

// The fit of a model of the user's own aims at the built-in model's box, which is held as
// constants: they must be the generated file's own, or fitted models would miss the built-in
// views. Placing the built-in model onto its own box moves nothing.
TEST_F(DefaultModel, BoxIsTheOneModelsAreFittedOnto) {
    std::vector<ModelMaterial> materials;
    std::vector<ModelObject> objects;
    RecordingReport readReport;
    ASSERT_TRUE(read3dsFile(generatedFile("024model/model.3ds"), materials, objects, readReport));
    const BoundingBox box = boundingBox(objects);
    ASSERT_FALSE(box.empty);
    const Vector3 centre = box.centre();
    EXPECT_NEAR(centre.x, builtInModelCentre[0], 1e-5f);
    EXPECT_NEAR(centre.y, builtInModelCentre[1], 1e-5f);
    EXPECT_NEAR(centre.z, builtInModelCentre[2], 1e-5f);
    EXPECT_NEAR(box.largestSide(), builtInModelLargestSide, 1e-5f);

    std::vector<ModelObject> fitted = objects;
    placeModel(fitted, ownModelPlacement);
    for (size_t i = 0; i < objects.size(); ++i) {
        for (size_t v = 0; v < objects[i].vertices.size(); ++v) {
            const Vector3 a = objects[i].vertices[v];
            const Vector3 b = fitted[i].vertices[v];
            ASSERT_NEAR(a.x, b.x, 1e-5f);
            ASSERT_NEAR(a.y, b.y, 1e-5f);
            ASSERT_NEAR(a.z, b.z, 1e-5f);
        }
    }
}

// Every object's faces wind outward (the volume they enclose comes out positive; inverted
// winding makes it negative), and its texture runs right-handed over it (T x B along N), so
// the normal maps are neither inside out nor mirrored; no face spans a jump in the texture
// coordinates.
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
            // A vertex on a lathe's axis whose only face is a sliver of zero area has no
            // normal and is never seen; every other vertex needs a right-handed frame.
            if (object.normals[i].length() == 0.0f) {
                continue;
            }
            const Vector3 frameNormal = cross(object.tangents[i], object.binormals[i]);
            if (dot(frameNormal, object.normals[i]) <= 0.0f) {
                ++mirrored;
            }
        }
        EXPECT_EQ(mirrored, 0u);
    }
}
