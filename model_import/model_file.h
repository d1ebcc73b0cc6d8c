#pragma once
// A model file of any format, read into the model data the drawing takes: a .3ds file through
// the project's own reader (model3ds/reader3ds.h), with its messages; a file of any other name
// through assimp (model_import/assimp_import.h). Either way the same records come out, and the
// same fit, normals, tangent frames and textures follow.

#include <string>
#include <vector>

#include "model3ds/model_data.h"
#include "model3ds/model_placement.h"
#include "platform/load_report.h"

struct ModelFile {
    std::vector<ModelMaterial> materials;
    std::vector<ModelObject> objects;
    // The pictures the file holds itself that its materials name; none for 3DS files.
    std::vector<EmbeddedPicture> pictures;
    // The up axis of the file's format: Z for 3DS, Y for what assimp gives (its own convention,
    // and that of OBJ, glTF, Collada, PLY and STL; a Collada file that says it is Z-up is turned
    // by assimp itself).
    UpAxis up = UpAxis::Z;
};

// Whether the project's own 3DS reader takes the file: its name ends in ".3ds", in any case.
bool readsAs3ds(const std::string& path);

// Whether the name ends in ".3ds" or in an ending assimp imports (".obj", ".gltf", ".dae", ...).
bool isModelFileName(const std::string& path);

// The up axis of the file's format, as ModelFile::up gives it, from the name alone.
UpAxis formatUpAxis(const std::string& path);

// Reads path into file (emptied first). False when nothing could be read, reported as a
// failure; true otherwise, also for a damaged 3DS file, whose failure is reported too.
bool readModelFile(const std::string& path, ModelFile& file, LoadReport& report);
