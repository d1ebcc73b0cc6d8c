#include "tools/lumivale-bench/assimp_import.h"

#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <assimp/Importer.hpp>

AssimpImport importWithAssimp(const std::string& fileName) {
    AssimpImport result;
    // A fresh importer each time, so nothing of an earlier import is reused.
    Assimp::Importer importer;
    const aiScene* scene =
        importer.ReadFile(fileName, aiProcess_GenSmoothNormals | aiProcess_CalcTangentSpace);
    if (scene == nullptr) {
        result.error = importer.GetErrorString();
        return result;
    }
    result.imported = true;
    result.meshes = scene->mNumMeshes;
    for (unsigned i = 0; i < scene->mNumMeshes; ++i) {
        result.vertices += scene->mMeshes[i]->mNumVertices;
        result.faces += scene->mMeshes[i]->mNumFaces;
    }
    return result;
}
