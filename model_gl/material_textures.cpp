#include "model_gl/model3ds.h"

#include "image/decoded_files.h"
#include "model3ds/texture_names.h"

// Entry i of textures is material i's colour texture, entry N + i its normal map. A material
// without a texture file is done at once; the first colour texture that fails ends the loading,
// leaving that material and the later ones without textures.
bool Model3ds::loadMaterialTextures(const std::string& path, TextureFilter filterMode,
                                    BumpMaps withBumpMaps, MipmapLevels normalMapLevels,
                                    LoadReport& report) {
    const bool bumpMaps = withBumpMaps == BumpMaps::Load;
    TextureOptions options;
    options.filter = filterMode;
    TextureOptions readyNormalMapOptions = options;
    readyNormalMapOptions.levels = normalMapLevels;
    NormalMapOptions normalMapOptions;
    normalMapOptions.texture = readyNormalMapOptions;
    normalMapOptions.missing = MissingFile::Silent;
    const size_t count = materials.size();
    if (count > 0) {
        textures = std::vector<Texture>(bumpMaps ? 2 * count : count);
    }
    const std::string directory = modelDirectory(path);
    // Every file the loop below may read, decoded ahead in parallel; the loop takes them in its
    // own order and says what it would say reading them itself. Candidates after the one that
    // loads, and the files of materials after a failing one, are decoded for nothing.
    std::vector<std::string> files;
    for (const ModelMaterial& material : materials) {
        if (!material.textureFile.empty()) {
            files.push_back(findTextureFile(directory, material.textureFile));
            if (bumpMaps) {
                const std::vector<std::string> candidates =
                    normalMapCandidates(directory, material.textureFile);
                files.insert(files.end(), candidates.begin(), candidates.end());
            }
        }
    }
    DecodedFiles decoded(files);
    const ImageRead read = decoded.reader();
    for (size_t i = 0; i < count; ++i) {
        ModelMaterial& material = materials[i];
        if (material.textureFile.empty()) {
            material.textureIndex = static_cast<int32_t>(i);
            continue;
        }
        if (!textures[i].load(findTextureFile(directory, material.textureFile), options, caps,
                              report, read)) {
            return false;
        }
        if (bumpMaps) {
            const std::vector<std::string> candidates =
                normalMapCandidates(directory, material.textureFile);
            if (candidates.empty()) {
                return false;
            }
            Texture& normalMap = textures[count + i];
            bool found = false;
            for (size_t c = 0; c < candidates.size() && !found; ++c) {
                found = c < readyNormalMapCandidates
                            ? normalMap.loadSilently(candidates[c], readyNormalMapOptions, caps,
                                                     report, read)
                            : normalMap.loadNormalMap(candidates[c], normalMapOptions, caps, report,
                                                      read);
            }
            if (!found) {
                report.failure({"ERROR", "Chyba pri vytvoreni normal mapy k " + directory +
                                             material.textureFile});
                return false;
            }
            material.bumpIndex = static_cast<int32_t>(count + i);
        }
        material.textureIndex = static_cast<int32_t>(i);
    }
    return true;
}
