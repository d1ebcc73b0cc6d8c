#pragma once
// Where a model from elsewhere stands: which way is up in its file, and whether it is fitted
// onto the built-in model's box, so that the camera, the light and the clipping planes made for
// the built-in model suit it. Applied once to the vertices right after reading, in the file's
// axes, so that everything derived later (normals, tangent frames, what the lights see) sees the
// placed model.

#include <optional>
#include <vector>

#include "geometry/vector3.h"
#include "model3ds/model_data.h"

// The file's up axis: Z, the convention of 3DS files, or Y, that of OBJ, glTF, Collada, PLY and
// STL files as assimp gives them (and of 3DS files converted from them as they are); Y-up data
// is turned to Z-up before anything else.
enum class UpAxis { Z, Y };

enum class ModelFit {
    AsRead,      // the file's own units, seen with the built-in model's views (the built-in model)
    BuiltInBox,  // scaled uniformly and moved so that its box has the built-in model's centre and
                 // largest side
    OwnUnits,    // the file's own units; the scene derives its views from the model's box
};

struct ModelPlacement {
    // Empty: the convention of the file's format (Z for 3DS files, Y for the others).
    std::optional<UpAxis> up;
    ModelFit fit = ModelFit::AsRead;
};

// The placement of a model the user names (--model): fitted, and up as its format has it,
// unless asked otherwise.
constexpr ModelPlacement ownModelPlacement = {std::nullopt, ModelFit::BuiltInBox};

struct BoundingBox {
    bool empty = true;
    Vector3 low = Vector3(0.0f, 0.0f, 0.0f);
    Vector3 high = Vector3(0.0f, 0.0f, 0.0f);

    Vector3 centre() const;
    float largestSide() const;
};

// The box of the vertices the faces of every object use, in the axes they are held in: a vertex
// no face draws (or a face index past the vertex list) does not stretch the frame.
BoundingBox boundingBox(const std::vector<ModelObject>& objects);

// The box of the built-in model, data/024model/model.3ds as the reader loads it, in the file's
// Z-up axes: x from -3.2 to 3.2, y from -1.6 to 1.6, z from 0 to 3.85 (the plinth stands on
// z = 0). The generator (tools/make-assets) writes it; the assets' tests check these figures
// against the file.
constexpr float builtInModelCentre[3] = {0.0f, 0.0f, 1.925f};
constexpr float builtInModelLargestSide = 6.4f;

// Y-up data turned Z-up: (x, y, z) becomes (x, -z, y) for vertices and the normals a file gave,
// so that after convertAxes the model stands as its file meant it.
void turnYUpToZUp(ModelObject& object);

// Scales every vertex by one factor and moves it so that the box of all objects has the given
// centre and largest side. Models with no vertices, or whose box is a single point, are only
// moved. Not finite figures leave the model as it is.
void fitToBox(std::vector<ModelObject>& objects, Vector3 centre, float largestSide);

// The placement's steps on freshly read objects: the up turn, then the fit (BuiltInBox only).
// formatUp is the convention of the file's format, taken where the placement leaves up empty.
void placeModel(std::vector<ModelObject>& objects, const ModelPlacement& placement,
                UpAxis formatUp = UpAxis::Z);
