/*
 * Chooses the asset folder by trying candidates in order: the one requested, ./data, then data/
 * next to the executable. A requested folder that fails ends the search, so a mistyped path is
 * reported and not replaced by another folder.
 */
#include "app/data_folder.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool isFolder(const fs::path& path) {
    // The overload with an error_code returns false on a failure, such as a folder that may not be
    // searched, where the other would throw.
    std::error_code error;
    return fs::is_directory(path, error);
}

bool isPresent(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

// An empty data/ folder, or one holding something else, belongs to another program.
bool holdsAssets(const fs::path& folder) {
    return isFolder(folder) && (isPresent(folder / "init.txt") || isPresent(folder / "font.bmp"));
}

}  // namespace

std::string findDataFolder(const std::string& requested, std::string& error) {
    if (!requested.empty()) {
        if (!isFolder(requested)) {
            error = "the data folder " + requested +
                    (isPresent(requested) ? " is not a folder" : " does not exist");
            return "";
        }
        return requested;
    }
    if (holdsAssets("data")) {
        return "data";
    }
    std::error_code ignored;
    // For a program at /opt/demo/bin/tool this gives /opt/demo/bin/data. If the link cannot be
    // read the path is just "data", relative to the current folder, so the error has to be tested
    // before beside is accepted.
    const fs::path beside = fs::read_symlink("/proc/self/exe", ignored).parent_path() / "data";
    if (!ignored && isFolder(beside)) {
        return beside.lexically_normal().string();
    }
    error = "no data folder: neither ./data nor " + beside.string() + " holds the assets " +
            "(give --data DIR)";
    return "";
}
