/*
 * Reads each assimp material into a ModelMaterial and copies the embedded pictures its textures
 * name. convertMaterials walks the scene's list; for each entry materialOf pulls the values
 * through small readers that put a default in place of a missing one, and takeEmbedded then looks
 * up the three texture names. Materials are only appended, one per scene entry, so an index into
 * the scene's list also fits file.materials as long as that list starts empty.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "model_import/scene_conversion.h"

namespace {

// OpenGL takes shininess exponents from 0 to 128; OBJ files give up to 1000.
constexpr float maxShininess = 128.0f;
// Raw embedded pictures beyond this are not copied; their decode then says they are damaged.
constexpr uint64_t maxRawPictureBytes = uint64_t{1} << 30;

float channel(float value) {
    return value > 0.0f ? std::min(value, 1.0f) : 0.0f;  // NaN becomes 0 too
}

// A colour the material gives, within 0 to 1 and opaque; black when it gives none.
Rgba colour(const aiMaterial& material, const char* key, unsigned type, unsigned index,
            float scale = 1.0f) {
    aiColor4D value(0.0f, 0.0f, 0.0f, 1.0f);
    if (material.Get(key, type, index, value) != aiReturn_SUCCESS) {
        return {0.0f, 0.0f, 0.0f, 1.0f};
    }
    // The scale is applied before the clamp, so 0.5 with a scale of 3 gives 1.5 and is stored as
    // 1.
    return {channel(value.r * scale), channel(value.g * scale), channel(value.b * scale), 1.0f};
}

float number(const aiMaterial& material, const char* key, unsigned type, unsigned index,
             float fallback) {
    float value = fallback;
    // A NaN would pass through the std::clamp in materialOf unchanged, so values that are not
    // finite are replaced here.
    if (material.Get(key, type, index, value) != aiReturn_SUCCESS || !std::isfinite(value)) {
        return fallback;
    }
    return value;
}

std::string textureOf(const aiMaterial& material, aiTextureType type) {
    aiString path;
    // Only the first texture of a type is taken; an empty name means there is none.
    if (material.GetTextureCount(type) == 0 ||
        material.GetTexture(type, 0, &path) != aiReturn_SUCCESS) {
        return {};
    }
    return std::string(path.C_Str(), path.length);
}

// The picture a texture name stands for when the file holds it itself, copied once under that
// name.
void takeEmbedded(const aiScene& scene, const std::string& name, ModelFile& file) {
    // Pictures are matched by name alone, so materials sharing a texture share one copy.
    if (name.empty() ||
        std::any_of(file.pictures.begin(), file.pictures.end(),
                    [&](const EmbeddedPicture& picture) { return picture.name == name; })) {
        return;
    }
    const aiTexture* texture = scene.GetEmbeddedTexture(name.c_str());
    if (texture == nullptr) {
        return;
    }
    EmbeddedPicture picture;
    picture.name = name;
    // Assimp marks a compressed picture, such as a whole PNG file, by a height of 0; mWidth is
    // then its length in bytes.
    if (texture->pcData != nullptr && texture->mHeight == 0) {
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(texture->pcData);
        picture.bytes.assign(bytes, bytes + texture->mWidth);
        // The hint is a fixed array, so the length search stops at its end even if no terminator
        // is found.
        picture.formatHint.assign(texture->achFormatHint,
                                  strnlen(texture->achFormatHint, sizeof texture->achFormatHint));
    } else if (texture->pcData != nullptr) {
        picture.width = static_cast<int>(std::min<unsigned>(texture->mWidth, INT32_MAX));
        picture.height = static_cast<int>(std::min<unsigned>(texture->mHeight, INT32_MAX));
        const uint64_t count = uint64_t(texture->mWidth) * texture->mHeight * sizeof(aiTexel);
        // At four bytes a texel, 16384 x 16384 comes to exactly the limit and is still copied. A
        // larger picture keeps its name and size but has no bytes.
        if (count <= maxRawPictureBytes) {
            const uint8_t* bytes = reinterpret_cast<const uint8_t*>(texture->pcData);
            picture.bytes.assign(bytes, bytes + count);
        }
    }
    file.pictures.push_back(std::move(picture));
}

ModelMaterial materialOf(const aiMaterial& source) {
    ModelMaterial material;
    aiString name;
    if (source.Get(AI_MATKEY_NAME, name) == aiReturn_SUCCESS) {
        material.name.assign(name.C_Str(), std::min<size_t>(name.length, maxNameLength));
    }
    material.ambient = colour(source, AI_MATKEY_COLOR_AMBIENT);
    material.diffuse = colour(source, AI_MATKEY_COLOR_DIFFUSE);
    // colour() gives black both for a black diffuse and for none, so the key is asked for again:
    // only a material without a diffuse colour falls back to its base colour.
    aiColor4D base;
    if (source.Get(AI_MATKEY_COLOR_DIFFUSE, base) != aiReturn_SUCCESS) {
        material.diffuse = colour(source, AI_MATKEY_BASE_COLOR);
    }
    material.specular = colour(source, AI_MATKEY_COLOR_SPECULAR,
                               number(source, AI_MATKEY_SHININESS_STRENGTH, 1.0f));
    material.emission = colour(source, AI_MATKEY_COLOR_EMISSIVE);
    material.shininess = std::clamp(number(source, AI_MATKEY_SHININESS, 0.0f), 0.0f, maxShininess);
    material.textureFile = textureOf(source, aiTextureType_DIFFUSE);
    if (material.textureFile.empty()) {
        material.textureFile = textureOf(source, aiTextureType_BASE_COLOR);
    }
    material.normalMapFile = textureOf(source, aiTextureType_NORMALS);
    material.heightMapFile = textureOf(source, aiTextureType_HEIGHT);
    return material;
}

}  // namespace

void convertMaterials(const aiScene& scene, ModelFile& file) {
    if (scene.mMaterials == nullptr) {
        return;
    }
    file.materials.reserve(scene.mNumMaterials);
    for (unsigned i = 0; i < scene.mNumMaterials; ++i) {
        if (scene.mMaterials[i] == nullptr) {
            // An empty material holds the place of a null one; skipping it would shift every later
            // index, and convertObjects looks materials up by the scene's index.
            file.materials.emplace_back();
            continue;
        }
        file.materials.push_back(materialOf(*scene.mMaterials[i]));
        // This reference stays valid through the loop because takeEmbedded appends to
        // file.pictures, not to file.materials.
        const ModelMaterial& material = file.materials.back();
        for (const std::string* name :
             {&material.textureFile, &material.normalMapFile, &material.heightMapFile}) {
            takeEmbedded(scene, *name, file);
        }
    }
}
