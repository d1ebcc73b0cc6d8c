#include "image/kept_height_map.h"

#include "image/normal_map.h"

ImageReadResult readHeightMap(const std::string& fileName) {
    ImageReadResult read = readImageFileWithReason(fileName);
    read.image = heightChannel(std::move(read.image));
    return read;
}

const Image* KeptHeightMap::heights(const std::string& fileName, ImageProblem& problem) {
    FileIdentity now;
    const bool identified = identifyFile(fileName, now);
    if (identified && !kept.empty() && keptName == fileName && now == keptIdentity) {
        return &kept;
    }
    keptName.clear();
    kept.release();
    ImageReadResult read = readHeightMap(fileName);
    problem = read.problem;
    if (read.image.empty()) {
        return nullptr;
    }
    // A file that cannot be identified is read at every call.
    keep(identified ? fileName : std::string(), now, std::move(read.image));
    return &kept;
}

void KeptHeightMap::keep(const std::string& fileName, const FileIdentity& before, Image heights) {
    keptName = fileName;
    keptIdentity = before;
    kept = std::move(heights);
}
