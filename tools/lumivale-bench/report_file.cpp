#include "tools/lumivale-bench/report_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

ReportFile::~ReportFile() {
    if (file != nullptr) {
        file.reset();
        std::remove(path.c_str());
    }
}

bool ReportFile::open(const std::string& name, std::string& error) {
    std::error_code ignored;
    path = std::filesystem::absolute(name, ignored).string();
    if (path.empty()) {
        path = name;
    }
    file.reset(std::fopen(path.c_str(), "wb"));
    if (file == nullptr) {
        error = "cannot write " + name + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool ReportFile::write(const std::string& text, std::string& error) {
    std::FILE* stream = file.release();
    if (stream == nullptr) {
        error = "cannot write " + path + ": the file is not open";
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
    const int writeError = errno;
    if (std::fclose(stream) != 0 || !written) {
        error = "cannot write " + path + ": " + std::strerror(written ? errno : writeError);
        return false;
    }
    return true;
}
