#include "scene/globe_pictures.h"

#include "image/kept_height_map.h"
#include "image/normal_map.h"

GlobePictures prepareGlobePictures(const std::string& baseFile, const std::string& heightMapFile,
                                   float strength, const TextureOptions& normalMapOptions,
                                   const GlCaps& caps) {
    GlobePictures pictures;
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
            prepared.heights = std::move(read.image);
            return prepared;
        });
    return pictures;
}

bool storeOrReport(Texture& texture, PreparedFile file, const std::string& fileName,
                   const TextureOptions& options, const GlCaps& caps, LoadReport& report) {
    // A picture that was read and fitted can only fail in GL, which the store has reported.
    const bool prepared = !file.picture.image.empty();
    if (texture.storePrepared(std::move(file.picture), fileName, options, caps, report)) {
        return true;
    }
    if (prepared) {
        return false;
    }
    const std::string line = unreadableFileLine(fileName, file.problem);
    if (!line.empty()) {
        report.note(line);
    }
    report.failure({missingFileCaption, fileName});
    return false;
}
