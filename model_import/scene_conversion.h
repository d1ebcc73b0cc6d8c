#pragma once
// The scene assimp built, turned into the model data (model_import/assimp_import.h says what is
// taken). The scene is trusted only as far as its own validation goes: every count and index
// used here is checked against what the scene holds.

#include <assimp/scene.h>

#include "model_import/model_file.h"

// The materials, in the scene's order, and the embedded pictures they name.
void convertMaterials(const aiScene& scene, ModelFile& file);

// One object per mesh a node places, in the order of a walk from the root (each node's own
// meshes, then its children in order), with the node transforms applied. Needs the materials
// converted first (an object's hasTexture comes from its material).
void convertObjects(const aiScene& scene, ModelFile& file);
