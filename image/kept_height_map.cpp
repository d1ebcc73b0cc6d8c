/*
 * Keeps the heights last read together with their file's name and identity, answers a repeated
 * request from them while both still match, and otherwise drops them, decodes the file and keeps
 * the new result.
 */
#include "image/kept_height_map.h"

#include "image/file_reading.h"
#include "image/normal_map.h"

ImageReadResult heightMapRead(ImageProblem fileProblem, Image heights) {
    ImageReadResult read{std::move(heights), std::move(fileProblem)};
    if (read.image.empty() && read.problem.fault == ImageFault::None) {
        // The file gave pixels; only the one-channel copy of them could not be had.
        outOfMemory(read.problem, "its height channel");
    }
    return read;
}

ImageReadResult readHeightMap(const std::string& fileName) {
    ImageReadResult read = readImageFileWithReason(fileName);
    Image heights = heightChannel(std::move(read.image));
    return heightMapRead(std::move(read.problem), std::move(heights));
}

const Image* KeptHeightMap::heights(const std::string& fileName, ImageProblem& problem) {
    FileIdentity now;
    const bool identified = identifyFile(fileName, now);
    // On a hit, problem is left as the caller passed it.
    if (identified && !kept.empty() && keptName == fileName && now == keptIdentity) {
        return &kept;
    }
    // Cleared before decoding, so a failed read leaves nothing kept and the old and new heights
    // are not held in memory together; heights returned earlier end here.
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
