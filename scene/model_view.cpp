/*
 * Carries points and lengths between the built-in model's frame and that of a model kept in its
 * own units. modelViewFor derives scale and centres from the objects' bounding box, and the
 * conversions only read them, returning their argument untouched while identity is set.
 */
#include "scene/model_view.h"

#include <cmath>

Vector3 ModelView::toModel(Vector3 p) const {
    if (identity) {
        return p;
    }
    return Vector3(modelCentre.x + scale * (p.x - builtInCentre.x),
                   modelCentre.y + scale * (p.y - builtInCentre.y),
                   modelCentre.z + scale * (p.z - builtInCentre.z));
}

Vector3 ModelView::fromModel(Vector3 p) const {
    if (identity) {
        return p;
    }
    return Vector3(builtInCentre.x + (p.x - modelCentre.x) / scale,
                   builtInCentre.y + (p.y - modelCentre.y) / scale,
                   builtInCentre.z + (p.z - modelCentre.z) / scale);
}

float ModelView::length(float builtInLength) const {
    return identity ? builtInLength : scale * builtInLength;
}

ModelView modelViewFor(const std::vector<ModelObject>& objects, ModelFit fit) {
    ModelView view;
    if (fit != ModelFit::OwnUnits) {
        return view;
    }
    const BoundingBox box = boundingBox(objects);
    const float side = box.largestSide();
    const Vector3 centre = box.centre();
    // The negated comparison also catches a NaN side, which side <= 0.0f would let through.
    if (box.empty || !(side > 0.0f) || !std::isfinite(side) || !std::isfinite(centre.x) ||
        !std::isfinite(centre.y) || !std::isfinite(centre.z)) {
        return view;
    }
    const float scale = side / builtInModelLargestSide;
    // Checked again after the division because fromModel divides by scale: a zero here would give
    // it infinite or NaN points.
    if (!(scale > 0.0f) || !std::isfinite(scale)) {
        return view;
    }
    view.identity = false;
    view.scale = scale;
    view.builtInCentre =
        inDrawingAxes(Vector3(builtInModelCentre[0], builtInModelCentre[1], builtInModelCentre[2]));
    view.modelCentre = centre;
    return view;
}
