#include <utility>
#include <vector>

#include "model_import/assimp_import.h"
#include "model_import/scene_conversion.h"

namespace {

Vector3 vectorOf(const aiVector3D& v) {
    return Vector3(v.x, v.y, v.z);
}

// How a node places its meshes: points through the whole transform, normals through the
// inverse transpose of its linear part. A mirroring transform turns the faces inside out, so
// their corners are taken in the other order to keep them facing out.
struct Placement {
    aiMatrix4x4 points;
    aiMatrix3x3 normals;
    bool identity = true;
    bool mirrored = false;

    explicit Placement(const aiMatrix4x4& transform) : points(transform) {
        identity = transform.IsIdentity();
        const aiMatrix3x3 linear(transform);
        mirrored = linear.Determinant() < 0.0f;
        normals = linear;
        normals.Inverse().Transpose();
    }
};

std::string nameOf(const aiMesh& mesh, const aiNode& node) {
    const aiString& name = mesh.mName.length > 0 ? mesh.mName : node.mName;
    return std::string(name.C_Str(), std::min<size_t>(name.length, maxNameLength));
}

// The mesh's triangles as one object; no object for a mesh without a triangle.
void addObject(const aiMesh& mesh, const aiNode& node, const Placement& placement,
               ModelFile& file) {
    const unsigned vertexCount = mesh.mNumVertices;
    // The import cuts larger meshes; one that is not cut has no place in the model data.
    if (mesh.mVertices == nullptr || vertexCount == 0 || vertexCount > maxObjectVertices ||
        mesh.mFaces == nullptr) {
        return;
    }
    ModelObject object;
    object.faces.reserve(mesh.mNumFaces);
    for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
        const aiFace& face = mesh.mFaces[f];
        if (face.mNumIndices != 3 || face.mIndices == nullptr || face.mIndices[0] >= vertexCount ||
            face.mIndices[1] >= vertexCount || face.mIndices[2] >= vertexCount) {
            continue;  // points and lines, and what validation would have refused
        }
        const uint16_t a = static_cast<uint16_t>(face.mIndices[0]);
        const uint16_t b = static_cast<uint16_t>(face.mIndices[1]);
        const uint16_t c = static_cast<uint16_t>(face.mIndices[2]);
        object.faces.push_back(placement.mirrored ? ModelFace{a, c, b} : ModelFace{a, b, c});
    }
    if (object.faces.empty()) {
        return;
    }
    object.name = nameOf(mesh, node);
    object.vertexCount = static_cast<int32_t>(vertexCount);
    object.faceCount = static_cast<int32_t>(object.faces.size());
    object.vertices.resize(vertexCount);
    for (unsigned v = 0; v < vertexCount; ++v) {
        object.vertices[v] =
            vectorOf(placement.identity ? mesh.mVertices[v] : placement.points * mesh.mVertices[v]);
    }
    if (mesh.mNormals != nullptr) {
        object.normals.resize(vertexCount);
        for (unsigned v = 0; v < vertexCount; ++v) {
            object.normals[v] = vectorOf(placement.identity ? mesh.mNormals[v]
                                                            : placement.normals * mesh.mNormals[v]);
        }
    }
    const aiVector3D* coordinates = mesh.mTextureCoords[0];
    if (coordinates != nullptr && mesh.mNumUVComponents[0] >= 2) {
        object.texCoords.resize(vertexCount);
        for (unsigned v = 0; v < vertexCount; ++v) {
            object.texCoords[v] = TexCoord{coordinates[v].x, coordinates[v].y};
        }
        object.texCoordCount = object.vertexCount;
    }
    if (mesh.mMaterialIndex < file.materials.size()) {
        object.materialIndex = static_cast<int32_t>(mesh.mMaterialIndex);
        object.hasTexture = !file.materials[mesh.mMaterialIndex].textureFile.empty();
    } else {
        object.materialIndex = -1;
    }
    file.objects.push_back(std::move(object));
}

}  // namespace

void convertObjects(const aiScene& scene, ModelFile& file) {
    if (scene.mRootNode == nullptr || scene.mMeshes == nullptr) {
        return;
    }
    // Depth first without recursion: a file may nest its nodes deeper than the stack goes.
    std::vector<std::pair<const aiNode*, aiMatrix4x4>> pending = {
        {scene.mRootNode, scene.mRootNode->mTransformation}};
    while (!pending.empty()) {
        const aiNode* node = pending.back().first;
        const aiMatrix4x4 transform = pending.back().second;
        pending.pop_back();
        if (node->mNumMeshes > 0 && node->mMeshes != nullptr) {
            const Placement placement(transform);
            for (unsigned i = 0; i < node->mNumMeshes; ++i) {
                const unsigned index = node->mMeshes[i];
                if (index < scene.mNumMeshes && scene.mMeshes[index] != nullptr) {
                    addObject(*scene.mMeshes[index], *node, placement, file);
                }
            }
        }
        if (node->mChildren == nullptr) {
            continue;
        }
        for (unsigned i = node->mNumChildren; i-- > 0;) {
            if (node->mChildren[i] != nullptr) {
                pending.emplace_back(node->mChildren[i],
                                     transform * node->mChildren[i]->mTransformation);
            }
        }
    }
}
