// Placing a model from elsewhere: the Y-up turn, the fit onto the built-in model's box, the box
// itself, and the whole load seeing the placed vertices.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "model3ds/model_placement.h"
#include "model3ds/writer3ds.h"
#include "model_gl/model3ds.h"
#include "tests/support/temp_dir.h"
#include "tests/support/vector_checks.h"

namespace {

ModelObject objectWith(std::vector<Vector3> vertices, std::vector<ModelFace> faces) {
    ModelObject object;
    object.vertexCount = static_cast<int32_t>(vertices.size());
    object.faceCount = static_cast<int32_t>(faces.size());
    object.vertices = std::move(vertices);
    object.faces = std::move(faces);
    return object;
}

constexpr float near = 1e-5f;

const Vector3 builtInCentre(builtInModelCentre[0], builtInModelCentre[1], builtInModelCentre[2]);

TEST(ModelPlacement, TheBoxHoldsTheVerticesTheFacesUse) {
    // Vertex 3 is in no face and face 1 names a vertex past the list: neither stretches it.
    std::vector<ModelObject> objects = {
        objectWith({{1, 2, 3}, {-1, 5, 0}, {0, 0, 7}, {100, 100, 100}}, {{0, 1, 2}, {0, 1, 9}}),
        objectWith({{4, -2, 1}, {4, -2, 1}, {4, -2, 1}}, {{0, 1, 2}}),
        objectWith({{-50, -50, -50}}, {}),
    };
    const BoundingBox box = boundingBox(objects);
    ASSERT_FALSE(box.empty);
    expectVector(box.low, Vector3(-1, -2, 0), near);
    expectVector(box.high, Vector3(4, 5, 7), near);
    expectVector(box.centre(), Vector3(1.5f, 1.5f, 3.5f), near);
    EXPECT_FLOAT_EQ(box.largestSide(), 7.0f);
    EXPECT_TRUE(boundingBox({objectWith({{1, 1, 1}}, {})}).empty);
}

TEST(ModelPlacement, YUpDataIsTurnedToStandUpInTheDrawingAxes) {
    // In a Y-up file the point (1, 2, 3) is 2 above the ground and 3 towards the viewer; turned
    // Z-up and then held Y-up for drawing it is the same point.
    ModelObject object = objectWith({{1, 2, 3}}, {});
    turnYUpToZUp(object);
    expectVector(object.vertices[0], Vector3(1, -3, 2), near);
    expectVector(inDrawingAxes(object.vertices[0]), Vector3(1, 2, 3), near);
}

TEST(ModelPlacement, TheFitScalesUniformlyOntoTheBuiltInBox) {
    // A box 100 times the built-in model's largest side, far from it, with uneven sides.
    std::vector<ModelObject> objects = {
        objectWith({{1000, 2000, 3000}, {1640, 2100, 3000}, {1000, 2000, 3300}}, {{0, 1, 2}})};
    placeModel(objects, ownModelPlacement);
    const BoundingBox box = boundingBox(objects);
    expectVector(box.centre(), builtInCentre, 1e-4f);
    EXPECT_NEAR(box.largestSide(), builtInModelLargestSide, 1e-5f);
    // Uniformly: the other sides keep their proportions (100 and 300 of 640).
    EXPECT_NEAR(box.high.y - box.low.y, builtInModelLargestSide * 100 / 640, 1e-4f);
    EXPECT_NEAR(box.high.z - box.low.z, builtInModelLargestSide * 300 / 640, 1e-4f);
}

TEST(ModelPlacement, OnlyTheFitMovesVerticesAndOddModelsStayUsable) {
    const std::vector<ModelObject> original = {
        objectWith({{5, 6, 7}, {8, 6, 7}, {5, 9, 7}}, {{0, 1, 2}})};
    for (ModelFit fit : {ModelFit::AsRead, ModelFit::OwnUnits}) {
        std::vector<ModelObject> objects = original;
        placeModel(objects, {UpAxis::Z, fit});
        for (size_t v = 0; v < 3; ++v) {
            expectVector(objects[0].vertices[v], original[0].vertices[v], 0.0f);
        }
    }
    // A single point is moved onto the centre, not scaled to infinity.
    std::vector<ModelObject> point = {objectWith({{3, 3, 3}}, {{0, 0, 0}})};
    placeModel(point, ownModelPlacement);
    expectVector(point[0].vertices[0], builtInCentre, near);
    // Nothing to fit, or a vertex that is not a number: left as read.
    std::vector<ModelObject> empty = {objectWith({}, {})};
    placeModel(empty, ownModelPlacement);
    EXPECT_TRUE(empty[0].vertices.empty());
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<ModelObject> broken = {objectWith({{nan, 0, 0}, {1, 1, 1}}, {{0, 1, 1}})};
    placeModel(broken, ownModelPlacement);
    EXPECT_FLOAT_EQ(broken[0].vertices[1].x, 1.0f);
}

// Through the whole load: a Y-up square lying flat (its normal +y in its file), 100 times the
// built-in model's size, comes out fitted, lying flat in the drawing's axes, its normals up.
TEST(ModelPlacement, TheLoadDerivesNormalsFromThePlacedModel) {
    Object3ds square;
    square.name = "floor";
    square.vertices = {{-320, 0, 320}, {320, 0, 320}, {320, 0, -320}, {-320, 0, -320}};
    square.faces = {{0, 1, 2}, {0, 2, 3}};
    File3ds file;
    file.objects = {square};
    TempDir dir;
    const std::string path = dir.path() + "/floor.3ds";
    std::string error;
    ASSERT_TRUE(write3dsFile(file, path, error)) << error;

    GlCaps caps;  // no materials: no texture is made, no context needed
    RecordingReport report;
    ModelOptions options;
    options.placement = {UpAxis::Y, ModelFit::BuiltInBox};
    const Model3ds model(path, options, caps, report);
    ASSERT_FALSE(report.failed());
    const ModelObject& object = model.objects[0];
    const Vector3 centre = inDrawingAxes(builtInCentre);
    for (size_t v = 0; v < 4; ++v) {
        SCOPED_TRACE(v);
        EXPECT_NEAR(object.vertices[v].y, centre.y, 1e-4f);  // flat at the box's centre height
        EXPECT_NEAR(std::fabs(object.vertices[v].x - centre.x), builtInModelLargestSide / 2, 1e-4f);
        expectVector(object.normals[v], Vector3(0, 1, 0), near);
    }
    // The first corner stays nearest the viewer (+z) and to the left, as the file has it.
    EXPECT_LT(object.vertices[0].x, centre.x);
    EXPECT_GT(object.vertices[0].z, centre.z);
}

}  // namespace
