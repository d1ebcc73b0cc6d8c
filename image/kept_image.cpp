/*
 * Answers repeated reads of one file with a copy of its kept pixels while name and identity match,
 * and otherwise decodes it afresh and replaces them.
 */
#include "image/kept_image.h"

Image KeptImage::read(const std::string& fileName) {
    FileIdentity now;
    const bool identified = identifyFile(fileName, now);
    if (identified && holds(fileName) && now == keptIdentity) {
        return pixels;
    }
    keptName.clear();
    pixels.release();
    Image image = readImageFile(fileName);
    // Pixels without a known identity could not be checked against the file later, so they are
    // returned but not kept.
    if (identified && !image.empty()) {
        keep(fileName, now, image);
    }
    return image;
}

ImageRead KeptImage::reader() {
    return [this](const std::string& fileName) { return read(fileName); };
}

void KeptImage::keep(const std::string& fileName, const FileIdentity& before, Image image) {
    keptName = fileName;
    keptIdentity = before;
    pixels = std::move(image);
}

bool KeptImage::holds(const std::string& fileName) const {
    return !keptName.empty() && keptName == fileName && !pixels.empty();
}
