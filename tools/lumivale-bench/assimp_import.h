#pragma once
// The outside yardstick of the model load: assimp's import of the same 3DS file, asked for
// smooth per-vertex normals and tangent frames, the two things the demo's loader derives.

#include <string>

struct AssimpImport {
    bool imported = false;
    std::string error;
    unsigned meshes = 0;
    unsigned vertices = 0;
    unsigned faces = 0;
};

AssimpImport importWithAssimp(const std::string& fileName);
