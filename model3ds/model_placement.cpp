/*
 * Turns and fits freshly read objects by rewriting their vertices in place. Fitting first measures
 * one box over all objects, then applies a single scale and shift to them all, so their relative
 * positions and proportions survive. The turn comes before the fit, because the target centre is
 * given in Z-up axes.
 */
#include "model3ds/model_placement.h"

#include <algorithm>
#include <cmath>

Vector3 BoundingBox::centre() const {
    return Vector3(0.5f * (low.x + high.x), 0.5f * (low.y + high.y), 0.5f * (low.z + high.z));
}

float BoundingBox::largestSide() const {
    return std::max({high.x - low.x, high.y - low.y, high.z - low.z});
}

BoundingBox boundingBox(const std::vector<ModelObject>& objects) {
    BoundingBox box;
    for (const ModelObject& object : objects) {
        const size_t vertexCount = object.vertices.size();
        for (const ModelFace& face : object.faces) {
            for (uint16_t index : face) {
                if (index >= vertexCount) {
                    continue;
                }
                const Vector3 v = object.vertices[index];
                // The first used vertex seeds both corners; starting from the zero defaults would
                // pull the origin into every box.
                if (box.empty) {
                    box.low = v;
                    box.high = v;
                    box.empty = false;
                    continue;
                }
                box.low = Vector3(std::min(box.low.x, v.x), std::min(box.low.y, v.y),
                                  std::min(box.low.z, v.z));
                box.high = Vector3(std::max(box.high.x, v.x), std::max(box.high.y, v.y),
                                   std::max(box.high.z, v.z));
            }
        }
    }
    return box;
}

void turnYUpToZUp(ModelObject& object) {
    for (Vector3& v : object.vertices) {
        // A quarter turn about x, without mirroring: the up vector (0, 1, 0) becomes (0, 0, 1).
        v = Vector3(v.x, -v.z, v.y);
    }
}

void fitToBox(std::vector<ModelObject>& objects, Vector3 centre, float largestSide) {
    const BoundingBox box = boundingBox(objects);
    if (box.empty) {
        return;
    }
    const float side = box.largestSide();
    // A box side of 3.2 fitted to 6.4 gives 2; a single point has side 0 and keeps scale 1, which
    // avoids dividing by zero.
    const float scale = side > 0.0f ? largestSide / side : 1.0f;
    const Vector3 from = box.centre();
    // Tested before any vertex is written, so a rejected model stays unchanged.
    if (!std::isfinite(scale) || !std::isfinite(from.x) || !std::isfinite(from.y) ||
        !std::isfinite(from.z)) {
        return;
    }
    for (ModelObject& object : objects) {
        for (Vector3& v : object.vertices) {
            v = Vector3(centre.x + scale * (v.x - from.x), centre.y + scale * (v.y - from.y),
                        centre.z + scale * (v.z - from.z));
        }
    }
}

void placeModel(std::vector<ModelObject>& objects, const ModelPlacement& placement) {
    if (placement.up == UpAxis::Y) {
        std::for_each(objects.begin(), objects.end(), turnYUpToZUp);
    }
    if (placement.fit == ModelFit::BuiltInBox) {
        fitToBox(objects,
                 Vector3(builtInModelCentre[0], builtInModelCentre[1], builtInModelCentre[2]),
                 builtInModelLargestSide);
    }
}
