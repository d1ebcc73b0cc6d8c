#include "tools/common/command_line.h"

#include <cctype>
#include <cstdio>

int usageError(const char* tool, const std::string& reason, const char* usage) {
    std::fprintf(stderr, "%s: %s\n\n%s", tool, reason.c_str(), usage);
    return exitUsageError;
}

int toolFailure(const char* tool, const std::string& reason) {
    std::fprintf(stderr, "%s: %s\n", tool, reason.c_str());
    return exitFailure;
}

std::string lowerCase(const std::string& text) {
    std::string lowered = text;
    for (char& c : lowered) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lowered;
}
