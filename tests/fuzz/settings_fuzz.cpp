// The settings reader on arbitrary bytes: line splitting on a stream, and the whole file
// through a path (an in-memory file, so no disk traffic per run).

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/settings_file.h"

namespace {
void splitLines(const uint8_t* data, size_t size) {
    std::FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (!file) {
        return;
    }
    std::string key, value;
    while (readSettingsLine(file, key, value)) {
        // Blanks, tabs and '=' are dropped, and '/' and a line feed end the scan.
        for (const std::string* text : {&key, &value}) {
            if (text->find_first_of(" \t=/\n") != std::string::npos) {
                std::abort();
            }
        }
    }
    std::fclose(file);
}

void readWholeFile(const uint8_t* data, size_t size) {
    static const int fd = memfd_create("settings", 0);
    if (fd < 0 || ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != ssize_t(size)) {
        return;
    }
    Settings settings;
    Language language = Language::English;
    readSettingsFile(("/proc/self/fd/" + std::to_string(fd)).c_str(), settings, language);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0) {
        splitLines(data, size);
    }
    readWholeFile(data, size);
    return 0;
}
