#pragma once
// How the views made for the built-in model are carried onto a model kept in its own units
// (--fit off): the model camera's start and reset, the light with its orbit, the speeds, the
// light marker and the clipping planes. A point p of the built-in model's frame goes to
// modelCentre + scale (p - builtInCentre), scale being the ratio of the largest sides of the two
// boxes, so the model is seen as the built-in model would be at its place and size. For the
// built-in model and every fitted one it is the identity, and the scene uses the built-in
// numbers exactly as they are.

#include <vector>

#include "geometry/vector3.h"
#include "model3ds/model_data.h"
#include "model3ds/model_placement.h"

struct ModelView {
    bool identity = true;
    float scale = 1.0f;
    Vector3 builtInCentre = Vector3(0.0f, 0.0f, 0.0f);  // the drawing's Y-up axes
    Vector3 modelCentre = Vector3(0.0f, 0.0f, 0.0f);

    // A point of the built-in model's frame at the model, and back.
    Vector3 toModel(Vector3 builtInPoint) const;
    Vector3 fromModel(Vector3 modelPoint) const;
    // A length or a speed of the built-in model's frame at the model's size.
    float length(float builtInLength) const;
};

// The view of objects held in the drawing's axes, as loaded with fit: the identity unless the
// model keeps its own units and has a box of some size.
ModelView modelViewFor(const std::vector<ModelObject>& objects, ModelFit fit);
