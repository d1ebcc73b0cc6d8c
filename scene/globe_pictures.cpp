/*
 * Starts two independent tasks and returns their futures at once; each reads its file and prepares
 * a picture, handing any read problem back beside it.
 */
#include "scene/globe_pictures.h"

#include "image/kept_height_map.h"
#include "image/normal_map.h"

GlobePictures prepareGlobePictures(const std::string& baseFile, const std::string& heightMapFile,
                                   float strength, const TextureOptions& normalMapOptions,
                                   const GlCaps& caps) {
    GlobePictures pictures;
    // The file name is captured by copy, since the caller's string may be gone while the task
    // still runs.
    pictures.base = std::async(std::launch::async, [baseFile, &caps] {
        ImageReadResult read = readImageFileWithReason(baseFile);
        return PreparedFile{preparePicture(std::move(read.image), TextureOptions{}, caps),
                            read.problem};
    });
    pictures.normalMap =
        std::async(std::launch::async, [heightMapFile, strength, normalMapOptions, &caps] {
            PreparedNormalMap prepared;
            prepared.identified = identifyFile(heightMapFile, prepared.identity);
            ImageReadResult read = readHeightMap(heightMapFile);
            prepared.normalMap.problem = read.problem;
            prepared.normalMap.picture =
                preparePicture(makeNormalMap(read.image, strength), normalMapOptions, caps);
            // Moved only now, because makeNormalMap above still reads these pixels.
            prepared.heights = std::move(read.image);
            return prepared;
        });
    return pictures;
}
