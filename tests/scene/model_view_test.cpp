// How the built-in model's views are carried onto a model kept in its own units, and that they
// are left exactly as they are for every other model.

#include <gtest/gtest.h>

#include "scene/model_view.h"
#include "tests/support/vector_checks.h"

namespace {

ModelObject twoCorners(Vector3 low, Vector3 high) {
    ModelObject object;
    object.vertexCount = 2;
    object.faceCount = 1;
    object.vertices = {low, high};
    object.faces = {{0, 1, 1}};
    return object;
}

TEST(ModelView, OnlyAModelInItsOwnUnitsIsSeenOtherwise) {
    // In the drawing's axes: 640 wide, centred at (1000, 2000, 3000).
    const std::vector<ModelObject> objects = {
        twoCorners(Vector3(680, 1900, 2900), Vector3(1320, 2100, 3100))};
    for (ModelFit fit : {ModelFit::AsRead, ModelFit::BuiltInBox}) {
        const ModelView view = modelViewFor(objects, fit);
        EXPECT_TRUE(view.identity);
        const Vector3 p(0.1f, 3.0f, 10.0f);
        expectVector(view.toModel(p), p, 0.0f);
        EXPECT_EQ(view.length(0.1f), 0.1f);
    }

    const ModelView view = modelViewFor(objects, ModelFit::OwnUnits);
    ASSERT_FALSE(view.identity);
    EXPECT_NEAR(view.scale, 100.0f, 1e-4f);
    EXPECT_NEAR(view.length(0.1f), 10.0f, 1e-4f);
    // The built-in model's centre is the model's; the camera's start keeps its place relative
    // to it, a hundred times as far.
    const Vector3 builtInCentre =
        inDrawingAxes(Vector3(builtInModelCentre[0], builtInModelCentre[1], builtInModelCentre[2]));
    expectVector(view.toModel(builtInCentre), Vector3(1000, 2000, 3000), 1e-2f);
    const Vector3 camera = view.toModel(Vector3(0.0f, 3.0f, 10.0f));
    expectVector(camera, Vector3(1000, 2000 + 100 * (3.0f - builtInCentre.y), 3000 + 1000), 0.05f);
    expectVector(view.fromModel(camera), Vector3(0.0f, 3.0f, 10.0f), 1e-4f);

    // Nothing to measure, or no size: the built-in views as they are.
    EXPECT_TRUE(modelViewFor({}, ModelFit::OwnUnits).identity);
    EXPECT_TRUE(modelViewFor({twoCorners(Vector3(5, 5, 5), Vector3(5, 5, 5))}, ModelFit::OwnUnits)
                    .identity);
}

}  // namespace
