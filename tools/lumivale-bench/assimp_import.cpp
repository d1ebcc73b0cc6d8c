#include "tools/lumivale-bench/assimp_import.h"

#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <assimp/Importer.hpp>

#include <cstdint>
#include <vector>

#include "platform/file_handle.h"

namespace {
// Far beyond any model the demo draws; a file beyond it is not timed.
constexpr uint64_t maxModelFileBytes = uint64_t{1} << 30;
}  // namespace

AssimpImport importWithAssimp(const std::string& fileName) {
    AssimpImport result;
    // Read as every input is, so a FIFO in the file's place cannot block assimp's own open;
    // the read stays inside the timing, as assimp's own would be.
    std::vector<uint8_t> bytes;
    if (!readRegularFile(fileName, maxModelFileBytes, bytes, result.error)) {
        result.error = fileName + ": " + result.error;
        return result;
    }
    // A fresh importer each time, so nothing of an earlier import is reused.
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFileFromMemory(
        bytes.data(), bytes.size(), aiProcess_GenSmoothNormals | aiProcess_CalcTangentSpace, "3ds");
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
