#include "image/kept_height_map.h"

Image readHeightMap(const std::string& fileName) {
    Image heights = readImageFile(fileName);
    swapRedBlue(heights);
    return heights;
}

const Image* KeptHeightMap::heights(const std::string& fileName) {
    FileIdentity now;
    const bool identified = identifyFile(fileName, now);
    if (identified && !kept.empty() && keptName == fileName && now == keptIdentity) {
        return &kept;
    }
    keptName.clear();
    kept.release();
    Image read = readHeightMap(fileName);
    if (read.empty()) {
        return nullptr;
    }
    // A file that cannot be identified is read at every call.
    keep(identified ? fileName : std::string(), now, std::move(read));
    return &kept;
}

void KeptHeightMap::keep(const std::string& fileName, const FileIdentity& before, Image heights) {
    keptName = fileName;
    keptIdentity = before;
    kept = std::move(heights);
}
