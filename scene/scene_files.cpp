/*
 * Builds the asset paths of a scene from one data folder, then lets the caller replace single
 * assets by name.
 */
#include "scene/scene_context.h"

SceneFiles sceneFilesIn(const std::string& dataFolder) {
    // An empty folder stays empty, so the names resolve against the working directory instead of
    // the root.
    const std::string folder =
        dataFolder.empty() || dataFolder.back() == '/' ? dataFolder : dataFolder + "/";
    SceneFiles files;
    files.font = folder + "font.bmp";
    files.model = folder + "024model/model.3ds";
    files.globeTexture = folder + "Earth.jpg";
    files.globeHeightMap = folder + "earth_NVIDIA_SDK.JPG";
    return files;
}

void overrideAssets(SceneFiles& files, const AssetOverrides& overrides) {
    if (!overrides.model.empty()) {
        files.model = overrides.model;
        // The placement belongs to the model given, so it is taken only together with one.
        files.modelPlacement = overrides.modelPlacement;
    }
    if (!overrides.globeTexture.empty()) {
        files.globeTexture = overrides.globeTexture;
    }
    if (!overrides.globeHeightMap.empty()) {
        files.globeHeightMap = overrides.globeHeightMap;
    }
}
