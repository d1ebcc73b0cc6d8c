#include "model3ds/texture_files.h"

std::string modelDirectory(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::vector<std::string> normalMapCandidates(const std::string& directory,
                                             const std::string& textureFile) {
    const size_t dot = textureFile.rfind('.');
    if (dot == std::string::npos) {
        return {};
    }
    const std::string base = directory + textureFile.substr(0, dot);
    return {base + "dot3.bmp", base + "dot3.jpg", base + "dot3.tga",      base + "bump.bmp",
            base + "bump.jpg", base + "bump.tga", directory + textureFile};
}
