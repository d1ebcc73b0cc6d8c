#include "scene/globe_pictures.h"

#include "image/kept_height_map.h"
#include "image/normal_map.h"

GlobePictures prepareGlobePictures(const std::string& baseFile, const std::string& heightMapFile,
                                   float strength, const GlCaps& caps) {
    GlobePictures pictures;
    pictures.base = std::async(std::launch::async, [baseFile, &caps] {
        return preparePicture(readImageFile(baseFile), TextureOptions{}, caps);
    });
    pictures.normalMap = std::async(std::launch::async, [heightMapFile, strength, &caps] {
        PreparedNormalMap prepared;
        prepared.identified = identifyFile(heightMapFile, prepared.identity);
        prepared.heights = readHeightMap(heightMapFile);
        prepared.normalMap = preparePicture(makeNormalMap(prepared.heights, strength),
                                            NormalMapOptions{}.texture, caps);
        return prepared;
    });
    return pictures;
}
