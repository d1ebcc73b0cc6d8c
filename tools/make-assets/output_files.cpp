/*
 * Wraps the shared output functions for the generated assets, reporting failure through a false
 * return and a message in the caller's error string.
 */
#include "tools/make-assets/output_files.h"

#include <filesystem>
#include <system_error>

#include "tools/common/output_path.h"

bool writeGeneratedFile(
    const std::string& path,
    const std::function<bool(const std::string& temporaryPath, std::string& reason)>& write,
    std::string& error) {
    std::string reason;
    // The callback has only the temporary path to offer, so the reason is captured by reference
    // and outlives the call.
    const bool written = writeOutputFile(
        path, [&](const std::string& temporaryPath) { return write(temporaryPath, reason); },
        error);
    // The writer's own words (libjpeg's, the 3DS writer's) where the system's say less.
    if (!written && !reason.empty() && error.find(reason) == std::string::npos) {
        error += " (" + reason + ")";
    }
    return written;
}

bool writeTextFile(const std::string& path, const std::string& text, std::string& error) {
    return writeOutputBytes(path, text.data(), text.size(), error);
}

bool makeDirectories(const std::string& path, std::string& error) {
    std::error_code code;
    std::filesystem::create_directories(path, code);
    // A directory that already exists sets no error code, so repeated runs succeed here.
    if (code) {
        error = "cannot create the directory " + path + ": " + code.message();
        return false;
    }
    return true;
}
