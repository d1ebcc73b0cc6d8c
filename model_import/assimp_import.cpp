#include "model_import/assimp_import.h"

#include <assimp/config.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <assimp/Importer.hpp>
#include <new>

#include "model_import/file_ending.h"
#include "model_import/import_guards.h"
#include "model_import/regular_file_system.h"
#include "model_import/scene_conversion.h"
#include "platform/file_handle.h"

namespace {

// assimp's reasons are one line mostly, but some carry a line break or a long excerpt of the
// file: one line of at most this many bytes goes into the message.
constexpr size_t maxReasonBytes = 300;

std::string oneLine(const std::string& text) {
    std::string line;
    for (char c : text) {
        line.push_back(c == '\n' || c == '\r' || c == '\t' ? ' ' : c);
    }
    const size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos) {
        return "assimp gives no reason";
    }
    line = line.substr(first, line.find_last_not_of(' ') - first + 1);
    if (line.size() > maxReasonBytes) {
        line = line.substr(0, maxReasonBytes) + "...";
    }
    return line;
}

// assimp's reason, in one line. Where no reader took the file although its ending is one
// assimp reads, the readers looked at the content and did not know it: it is said so, since
// "no suitable reader" for a .gltf file tells the user nothing.
std::string reasonOf(const std::string& error, const std::string& path) {
    const std::string line = oneLine(error);
    if (line.rfind("No suitable reader found", 0) != 0) {
        return line;
    }
    return "no reader of assimp knows its content as that of a " + path.substr(path.rfind('.')) +
           " file (is it damaged or cut short?)";
}

void refuse(const std::string& path, const std::string& reason, LoadReport& report) {
    report.failure(
        {"Error", "Unable to import the model file " + path + ": " + reason, MessageOwner::None});
}

// Formats are chosen by the name's ending, as pictures are: assimp's guesses from the content
// of a file with another ending would reach readers by chance (its PLY reader takes any file
// with "ply" in its first 200 bytes).
bool readsEnding(const Assimp::Importer& importer, const std::string& path) {
    const std::string ending = lowerEnding(path);
    return !ending.empty() && importer.IsExtensionSupported(ending);
}

bool holdsTriangles(const ModelFile& file) {
    for (const ModelObject& object : file.objects) {
        if (object.faceCount > 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

unsigned prepareImporter(Assimp::Importer& importer) {
    importer.SetPropertyInteger(AI_CONFIG_PP_SLM_VERTEX_LIMIT, static_cast<int>(maxObjectVertices));
    // What the model data has no place for goes before the vertices are joined, so that
    // vertices differing only in it are shared.
    importer.SetPropertyInteger(AI_CONFIG_PP_RVC_FLAGS,
                                aiComponent_COLORS | aiComponent_TANGENTS_AND_BITANGENTS |
                                    aiComponent_BONEWEIGHTS | aiComponent_ANIMATIONS |
                                    aiComponent_LIGHTS | aiComponent_CAMERAS);
    // A file with a skeleton and no mesh has nothing to draw, rather than bones as pyramids.
    importer.SetPropertyBool(AI_CONFIG_IMPORT_NO_SKELETON_MESHES, true);
    return aiProcess_ValidateDataStructure | aiProcess_RemoveComponent | aiProcess_Triangulate |
           aiProcess_JoinIdenticalVertices | aiProcess_SplitLargeMeshes;
}

bool importModelFile(const std::string& path, ModelFile& file, LoadReport& report) {
    if (!openRegularFile(path)) {
        report.failure({"Error", "Unable to find the file: " + path + "!", MessageOwner::None});
        return false;
    }
    Assimp::Importer importer;
    importer.SetIOHandler(new RegularFileSystem);
    const unsigned steps = prepareImporter(importer);
    if (!readsEnding(importer, path)) {
        refuse(path, "its name ends in none of the endings assimp reads", report);
        return false;
    }
    // Read and checked first, so that what the post-processing would abort on is refused
    // before it runs; then the same steps as in one call.
    const aiScene* scene = importer.ReadFile(path, aiProcess_ValidateDataStructure);
    // A file assimp was not given is the reason, whatever it made of the rest.
    const RegularFileSystem::Refusal& refused =
        static_cast<const RegularFileSystem*>(importer.GetIOHandler())->firstRefusal();
    if (!refused.reason.empty()) {
        refuse(path, refused.file == path ? refused.reason : refused.file + ": " + refused.reason,
               report);
        return false;
    }
    if (scene != nullptr) {
        if (const std::string refusal = refusalBeforeProcessing(*scene); !refusal.empty()) {
            refuse(path, refusal, report);
            return false;
        }
        scene = importer.ApplyPostProcessing(steps & ~aiProcess_ValidateDataStructure);
    }
    if (scene == nullptr) {
        refuse(path, reasonOf(importer.GetErrorString(), path), report);
        return false;
    }
    try {
        convertMaterials(*scene, file);
        convertObjects(*scene, file);
    } catch (const std::bad_alloc&) {
        file.materials.clear();
        file.objects.clear();
        file.pictures.clear();
        refuse(path, "there is not enough memory for its model data", report);
        return false;
    }
    if (!holdsTriangles(file)) {
        file.materials.clear();
        file.objects.clear();
        file.pictures.clear();
        refuse(path, "it holds no triangles (points and lines are not drawn)", report);
        return false;
    }
    return true;
}
