#include "tools/common/output_path.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

bool checkOutputFile(const std::string& path, std::string& error) {
    if (path.empty()) {
        error = "no output file named";
        return false;
    }
    const fs::path file(path);
    std::error_code failure;
    if (fs::is_directory(file, failure)) {
        error = "cannot write " + path + ": it is a folder";
        return false;
    }
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, failure)) {
        error = "cannot write " + path + ": the folder " + folder.string() + " does not exist";
        return false;
    }
    // A new file needs the folder's write and search rights; a file that is there already
    // is replaced in place and needs its own write right.
    const bool present = fs::exists(file, failure);
    const std::string checked = present ? path : folder.string();
    if (access(checked.c_str(), present ? W_OK : W_OK | X_OK) != 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}
