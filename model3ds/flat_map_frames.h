#pragma once
// The tangent frames of objects whose material has no texture. The bump passes draw them with a
// flat normal map, every texel the unit normal (0, 0, 1) of tangent space, so the frame only has
// to be orthonormal around the vertex normal for N.L and N.H per pixel to come out as the smooth
// per-vertex lighting: its direction about the normal changes nothing.

#include "model3ds/model_data.h"

// Gives every vertex a unit tangent and binormal at right angles to its normal and to each
// other: the tangent computeTangentSpace made from the texture coordinates, made orthogonal to
// the normal, where there is one that is not along the normal; otherwise any direction across
// it. A vertex with a zero normal keeps a zero frame. Needs one normal per vertex (no frame is
// made with flat normals); false when memory runs out.
bool computeFlatMapFrames(ModelObject& object, ModelNormals normals);
