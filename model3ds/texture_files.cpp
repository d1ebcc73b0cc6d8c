/*
 * Builds the ordered list of paths that may hold a texture's normal map, and finds the folder they
 * start from. A missing file keeps its place in the list, since findTextureFile returns a path
 * either way, so a position below readyNormalMapCandidates marks a ready map.
 */
#include "model3ds/texture_files.h"

#include "model3ds/texture_names.h"

std::string modelDirectory(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::vector<std::string> normalMapCandidates(const std::string& directory,
                                             const std::string& textureFile) {
    FolderListings listings;
    return normalMapCandidates(directory, textureFile, listings);
}

std::vector<std::string> normalMapCandidates(const std::string& directory,
                                             const std::string& textureFile,
                                             FolderListings& listings) {
    const size_t dot = textureFile.rfind('.');
    if (dot == std::string::npos) {
        return {};
    }
    // The suffix replaces the extension and its dot: "wall.jpg" is tried first as "walldot3.bmp".
    const std::string base = textureFile.substr(0, dot);
    std::vector<std::string> candidates;
    for (const char* suffix : {"dot3.bmp", "dot3.jpg", "dot3.tga", "dot3.png", "bump.bmp",
                               "bump.jpg", "bump.tga", "bump.png"}) {
        candidates.push_back(findTextureFile(directory, base + suffix, listings));
    }
    candidates.push_back(findTextureFile(directory, textureFile, listings));
    return candidates;
}
