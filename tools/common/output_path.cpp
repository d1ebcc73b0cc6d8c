/*
 * Checks an output path before the work starts, and later fills it by way of a temporary file.
 * writeOutputBytes wraps its data in a callback for writeOutputFile, which registers the temporary
 * name for removal on a signal and leaves the replacing to replaceFile. A failure in any of them
 * returns false and puts the reason in error.
 */
#include "tools/common/output_path.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/file_handle.h"
#include "tools/common/removed_on_signal.h"

namespace fs = std::filesystem;

bool checkOutputFile(const std::string& path, std::string& error) {
    if (path.empty()) {
        error = "no output file named";
        return false;
    }
    const fs::path file(path);
    // A bare name such as "out.png" has no parent path, and stat needs "." for the current folder.
    const std::string folder = file.has_parent_path() ? file.parent_path().string() : ".";
    struct stat status {};
    if (stat(folder.c_str(), &status) != 0) {
        error = "cannot write " + path + ": the folder " + folder + " does not exist";
        return false;
    }
    if (!S_ISDIR(status.st_mode)) {
        error = "cannot write " + path + ": " + folder + " is not a folder";
        return false;
    }
    // A new file needs the folder's write and search rights, and so does the temporary file
    // a replacement is written to first.
    std::string problem = replacementProblem(path);
    if (problem.empty() && access(folder.c_str(), W_OK | X_OK) != 0) {
        problem = std::strerror(errno);
    }
    if (!problem.empty()) {
        error = "cannot write " + path + ": " + problem;
        return false;
    }
    return true;
}

bool writeOutputFile(const std::string& path,
                     const std::function<bool(const std::string& temporary)>& write,
                     std::string& error) {
    // Registered before replaceFile runs, and kept until this function returns, so the temporary
    // file is covered for its whole life.
    const RemovedOnSignal temporary(temporaryNameFor(path), RemovedOnSignal::Kind::File);
    const std::string reason = replaceFile(path, write);
    if (!reason.empty()) {
        error = "cannot write " + path + ": " + reason;
        return false;
    }
    return true;
}

bool writeOutputBytes(const std::string& path, const void* data, size_t size, std::string& error) {
    return writeOutputFile(
        path,
        [data, size](const std::string& temporary) {
            FileHandle file = openForWriting(temporary);
            const bool written = file && std::fwrite(data, 1, size, file.get()) == size;
            // closeFile stands first so that it runs after a short write too; buffered bytes may
            // fail to reach the disk only at the close.
            return closeFile(file) && written;
        },
        error);
}
