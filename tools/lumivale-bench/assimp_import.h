#pragma once
// The outside yardsticks of the model loads: assimp's import of the same file, asked for smooth
// per-vertex normals and tangent frames, the two things the demo's loader derives; and, for a
// file the demo imports through assimp, assimp's import with the steps and settings of that
// import alone, without its conversion into the model data.

#include <string>

struct AssimpImport {
    bool imported = false;
    std::string error;
    unsigned meshes = 0;
    unsigned vertices = 0;
    unsigned faces = 0;
};

// Both read the model, and the files it names beside itself, through model_import's
// RegularFileSystem, as the demo's own import does; the reading stays inside the timing.

// assimp's defaults, asked for smooth normals and tangent frames.
AssimpImport importWithAssimp(const std::string& fileName);

// With model_import's settings and post-processing steps.
AssimpImport importAsTheImportAsks(const std::string& fileName);
