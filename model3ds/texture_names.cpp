/*
 * Resolves a stored texture name to a path on disk. The exact name is tried first; if it is
 * missing, the name is walked part by part from the model's folder, and a part not found as
 * spelled is replaced by an entry that differs in case. FolderListings remembers what it has read,
 * so lookups that share one object list a folder once for each kind of entry.
 */
#include "model3ds/texture_names.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool sameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return lowerAscii(x) == lowerAscii(y);
           });
}

bool exists(const std::string& path) {
    // With an error code the check does not throw for an unreadable path; it counts as missing.
    std::error_code error;
    return fs::exists(path, error);
}

// Empty parts are kept, "a//b" giving "a", "" and "b", so that joining the parts with "/" restores
// the path.
std::vector<std::string> partsOf(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t slash = path.find('/'); slash != std::string::npos;
         start = slash + 1, slash = path.find('/', start)) {
        parts.push_back(path.substr(start, slash - start));
    }
    parts.push_back(path.substr(start));
    return parts;
}

}  // namespace

const std::vector<std::string>& FolderListings::entriesOf(const std::string& folder, bool folders) {
    const auto known = listed.find({folder, folders});
    if (known != listed.end()) {
        return known->second;
    }
    std::vector<std::string> names;
    std::error_code error;
    fs::directory_iterator entry(folder.empty() ? "." : folder, error);
    for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
        std::error_code typeError;
        if (entry->is_directory(typeError) == folders) {
            names.push_back(entry->path().filename().string());
        }
    }
    // Elements of a std::map stay in place when others are added, so the returned reference
    // outlives later calls.
    return listed.emplace(std::make_pair(folder, folders), std::move(names)).first->second;
}

std::string textureNameAsPath(const std::string& storedName) {
    std::string path = storedName;
    std::replace(path.begin(), path.end(), '\\', '/');
    while (path.rfind("./", 0) == 0) {
        path.erase(0, 2);
    }
    return path;
}

std::string caseInsensitiveMatch(const std::vector<std::string>& entries, const std::string& name) {
    std::string first;
    for (const std::string& entry : entries) {
        if (entry == name) {
            return entry;
        }
        // std::string compares its bytes as unsigned char, so this is byte order.
        if (sameIgnoringCase(entry, name) && (first.empty() || entry < first)) {
            first = entry;
        }
    }
    return first;
}

std::string findTextureFile(const std::string& directory, const std::string& storedName) {
    FolderListings listings;
    return findTextureFile(directory, storedName, listings);
}

std::string findTextureFile(const std::string& directory, const std::string& storedName,
                            FolderListings& listings) {
    const std::string asStored = directory + storedName;
    if (storedName.empty() || exists(asStored)) {
        return asStored;
    }
    const std::vector<std::string> parts = partsOf(textureNameAsPath(storedName));
    std::string found = directory;
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        const bool last = i + 1 == parts.size();
        std::string name = part;
        // Where the path so far is the stored name, it was just found missing.
        if (!part.empty() && part != "." && part != ".." &&
            (found + part == asStored || !exists(found + part))) {
            // With "m/tex/wall.jpg" on disk, "Tex\Wall.JPG" becomes "m/tex/" and then
            // "m/tex/wall.jpg".
            name = caseInsensitiveMatch(listings.entriesOf(found, !last), part);
            if (name.empty()) {
                return asStored;
            }
        }
        found += name;
        if (!last) {
            found += '/';
        }
    }
    // Parts such as ".." were appended without a check, so the whole path is tested once more.
    return exists(found) ? found : asStored;
}
