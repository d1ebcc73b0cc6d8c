#include "tools/lumivale-bench/assimp_import.h"

#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <assimp/Importer.hpp>

#include "model_import/assimp_import.h"
#include "model_import/regular_file_system.h"

namespace {

// An importer whose files (the model and what it names beside itself: an OBJ's material
// library, a glTF's buffers) are opened as every input is, so that a FIFO in any of their places
// cannot block the import. A fresh one each time, so nothing of an earlier import is reused.
void openFilesAsEveryInput(Assimp::Importer& importer) {
    importer.SetIOHandler(new RegularFileSystem);
}

AssimpImport counted(const aiScene* scene, const Assimp::Importer& importer) {
    AssimpImport result;
    if (scene == nullptr) {
        // A file refused is the reason: assimp itself only says it could not open it.
        const RegularFileSystem::Refusal& refused =
            static_cast<const RegularFileSystem*>(importer.GetIOHandler())->firstRefusal();
        result.error = refused.reason.empty() ? std::string(importer.GetErrorString())
                                              : refused.file + ": " + refused.reason;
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

}  // namespace

AssimpImport importWithAssimp(const std::string& fileName) {
    Assimp::Importer importer;
    openFilesAsEveryInput(importer);
    return counted(
        importer.ReadFile(fileName, aiProcess_GenSmoothNormals | aiProcess_CalcTangentSpace),
        importer);
}

AssimpImport importAsTheImportAsks(const std::string& fileName) {
    Assimp::Importer importer;
    openFilesAsEveryInput(importer);
    const unsigned steps = prepareImporter(importer);
    return counted(importer.ReadFile(fileName, steps), importer);
}
