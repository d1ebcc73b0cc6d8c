#include "model_gl/model3ds.h"

#include <map>

#include "image/decoded_files.h"
#include "model3ds/texture_names.h"
#include "model_gl/embedded_pictures.h"

namespace {

// Where the texture names of a model's materials are read from: a picture the model file holds
// itself under that name, or else the file findTextureFile finds beside the model, with the
// folders it lists kept for the whole load.
class MaterialFiles {
  public:
    MaterialFiles(const std::string& path, const std::vector<EmbeddedPicture>& pictures)
        : directory(modelDirectory(path)) {
        for (const EmbeddedPicture& picture : pictures) {
            embedded.emplace(embeddedPictureName(path, picture.name), &picture);
            names.emplace(picture.name, embeddedPictureName(path, picture.name));
        }
    }

    bool holds(const std::string& storedName) const { return names.count(storedName) > 0; }

    // The name the texture is loaded under, and shown under in messages.
    std::string fileFor(const std::string& storedName) {
        const auto name = names.find(storedName);
        return name != names.end() ? name->second
                                   : findTextureFile(directory, storedName, listings);
    }

    std::vector<std::string> normalMapCandidatesFor(const std::string& textureFile) {
        return normalMapCandidates(directory, textureFile, listings);
    }

    // Decodes a picture the file holds when it is asked for; every other name goes to files.
    ImageRead reader(const ImageRead& files) const {
        return [this, files](const std::string& fileName) {
            const auto picture = embedded.find(fileName);
            return picture != embedded.end() ? readEmbeddedPicture(*picture->second)
                                             : files(fileName);
        };
    }

    const std::string directory;

  private:
    std::map<std::string, const EmbeddedPicture*> embedded;  // by the name it is loaded under
    std::map<std::string, std::string> names;                // stored name to that name
    FolderListings listings;
};

// The files a material's normal map may come from, in the order they are tried.
struct NormalMapCandidates {
    std::vector<std::string> files;
    size_t ready = 0;  // how many of them, first, are ready normal maps; the rest height maps
    bool own = false;  // the model file names it: one file, reported when it is not there
};

NormalMapCandidates normalMapCandidatesOf(const ModelMaterial& material, MaterialFiles& files) {
    if (!material.normalMapFile.empty()) {
        return {{files.fileFor(material.normalMapFile)}, 1, true};
    }
    if (!material.heightMapFile.empty()) {
        return {{files.fileFor(material.heightMapFile)}, 0, true};
    }
    // A picture the file holds has no name to put beside: it is its own height map, the naming
    // rule's last resort.
    if (files.holds(material.textureFile)) {
        return {{files.fileFor(material.textureFile)}, 0, false};
    }
    return {files.normalMapCandidatesFor(material.textureFile), readyNormalMapCandidates, false};
}

// A material's files, found once for the decoding ahead and the loading both.
struct MaterialTextureFiles {
    std::string texture;
    NormalMapCandidates normalMap;
};

}  // namespace

// Entry i of textures is material i's colour texture, entry N + i its normal map. A material
// without a texture file is done at once; the first colour texture that fails ends the loading,
// leaving that material and the later ones without textures.
bool Model3ds::loadMaterialTextures(const std::string& path,
                                    const std::vector<EmbeddedPicture>& pictures,
                                    TextureFilter filterMode, BumpMaps withBumpMaps,
                                    MipmapLevels normalMapLevels, LoadReport& report) {
    const bool bumpMaps = withBumpMaps == BumpMaps::Load;
    TextureOptions options;
    options.filter = filterMode;
    TextureOptions readyNormalMapOptions = options;
    readyNormalMapOptions.levels = normalMapLevels;
    NormalMapOptions normalMapOptions;
    normalMapOptions.texture = readyNormalMapOptions;
    normalMapOptions.missing = MissingFile::Silent;
    NormalMapOptions ownHeightMapOptions = normalMapOptions;
    ownHeightMapOptions.missing = MissingFile::Report;
    const size_t count = materials.size();
    if (count > 0) {
        textures = std::vector<Texture>(bumpMaps ? 2 * count : count);
    }
    MaterialFiles files(path, pictures);
    // Every file the loop below may read, decoded ahead in parallel; the loop takes them in its
    // own order and says what it would say reading them itself. Candidates after the one that
    // loads, and the files of materials after a failing one, are decoded for nothing. The
    // pictures the model file holds are decoded when they are taken.
    std::vector<MaterialTextureFiles> found(count);
    std::vector<std::string> ahead;
    for (size_t i = 0; i < count; ++i) {
        const ModelMaterial& material = materials[i];
        if (!material.textureFile.empty()) {
            found[i].texture = files.fileFor(material.textureFile);
            ahead.push_back(found[i].texture);
            if (bumpMaps) {
                found[i].normalMap = normalMapCandidatesOf(material, files);
                const std::vector<std::string>& candidates = found[i].normalMap.files;
                ahead.insert(ahead.end(), candidates.begin(), candidates.end());
            }
        }
    }
    DecodedFiles decoded(ahead);
    const ImageRead read = files.reader(decoded.reader());
    for (size_t i = 0; i < count; ++i) {
        ModelMaterial& material = materials[i];
        if (material.textureFile.empty()) {
            material.textureIndex = static_cast<int32_t>(i);
            continue;
        }
        if (!textures[i].load(found[i].texture, options, caps, report, read)) {
            return false;
        }
        if (bumpMaps) {
            const NormalMapCandidates& candidates = found[i].normalMap;
            if (candidates.files.empty()) {
                return false;
            }
            Texture& normalMap = textures[count + i];
            bool loaded = false;
            for (size_t c = 0; c < candidates.files.size() && !loaded; ++c) {
                // The file's own map is reported when it is missing, as a texture is; the
                // naming rule's candidates are passed over in silence.
                const std::string& file = candidates.files[c];
                if (c >= candidates.ready) {
                    loaded = normalMap.loadNormalMap(
                        file, candidates.own ? ownHeightMapOptions : normalMapOptions, caps, report,
                        read);
                } else if (candidates.own) {
                    loaded = normalMap.load(file, readyNormalMapOptions, caps, report, read);
                } else {
                    loaded =
                        normalMap.loadSilently(file, readyNormalMapOptions, caps, report, read);
                }
            }
            if (!loaded) {
                if (!candidates.own) {
                    report.failure({"ERROR", "Chyba pri vytvoreni normal mapy k " +
                                                 files.directory + material.textureFile});
                }
                return false;
            }
            material.bumpIndex = static_cast<int32_t>(count + i);
        }
        material.textureIndex = static_cast<int32_t>(i);
    }
    return true;
}
