#include "tools/make-assets/output_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

bool writeFileAtomically(const std::string& path,
                         const std::function<bool(const std::string& temporaryPath)>& write,
                         std::string& error) {
    const std::string temporaryPath = path + ".part";
    if (!write(temporaryPath)) {
        std::remove(temporaryPath.c_str());
        error = "cannot write " + path;
        return false;
    }
    if (std::rename(temporaryPath.c_str(), path.c_str()) != 0) {
        error = "cannot move " + temporaryPath + " to " + path + ": " + std::strerror(errno);
        std::remove(temporaryPath.c_str());
        return false;
    }
    return true;
}

bool writeTextFile(const std::string& path, const std::string& text, std::string& error) {
    return writeFileAtomically(
        path,
        [&text](const std::string& temporaryPath) {
            std::FILE* file = std::fopen(temporaryPath.c_str(), "wb");
            if (!file) {
                return false;
            }
            const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
            return std::fclose(file) == 0 && written;
        },
        error);
}

bool makeDirectories(const std::string& path, std::string& error) {
    std::error_code code;
    std::filesystem::create_directories(path, code);
    if (code) {
        error = "cannot create the directory " + path + ": " + code.message();
        return false;
    }
    return true;
}
