/*
 * Finds a path's ending by position alone, independent of the locale.
 */
#include "model_import/file_ending.h"

std::string lowerEnding(const std::string& path) {
    const size_t dot = path.rfind('.');
    const size_t slash = path.rfind('/');
    // In "a.b/model" the dot at 1 lies before the slash at 3: no ending.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return {};
    }
    std::string ending = path.substr(dot + 1);
    for (char& c : ending) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return ending;
}
