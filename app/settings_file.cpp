#include "app/settings_file.h"

#include <climits>

#include "platform/file_handle.h"

namespace {
// One read takes at most this many characters; a longer line goes on in the next read and is
// parsed as a line of its own.
constexpr int lineLimit = 99;

bool isAtoiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The atoi reading (leading white space, optional sign, leading digits; no digits gives 0),
// except that a number beyond the int range stops at INT_MAX or INT_MIN instead of being
// undefined.
int toInteger(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && isAtoiSpace(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long magnitude = 0;
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude >= limit) {
            magnitude = limit;
        }
    }
    return static_cast<int>(negative ? -magnitude : magnitude);
}

std::string toLowerAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

void applyFullscreen(const std::string& value, Settings& settings, bool& askFullscreen) {
    if (value.empty()) {
        return;
    }
    switch (value[0]) {
        case 'A':
        case 'a':
        case 'Y':
        case 'y':
            settings.fullscreen = true;
            break;
        case 'N':
        case 'n':
            settings.fullscreen = false;
            break;
        case 'M':
        case 'm':
            askFullscreen = true;
            break;
        default:
            break;
    }
}

}  // namespace

bool readSettingsLine(std::FILE* file, std::string& key, std::string& value) {
    key.clear();
    value.clear();
    char line[lineLimit + 1];
    if (!std::fgets(line, sizeof line, file)) {
        return false;
    }
    bool inValue = false;
    // A NUL byte inside the line ends the text, as it would for any C string.
    for (const char* c = line; *c && *c != '\n' && *c != '/'; ++c) {
        if (*c == ' ' || *c == '\t') {
            continue;
        }
        if (*c == '=') {
            inValue = true;
            continue;
        }
        (inValue ? value : key) += *c;
    }
    return true;
}

bool readSettingsFile(const char* path, Settings& settings, Language& language) {
    // A directory, a device or a pipe is as good as no file at all: the defaults stay and the
    // user is asked.
    const FileHandle file = openRegularFile(path);
    if (!file) {
        return true;
    }

    bool askFullscreen = false;
    std::string key;
    std::string value;
    while (readSettingsLine(file.get(), key, value)) {
        const int number = toInteger(value);
        const std::string name = toLowerAscii(key);
        if (name == "width") {
            settings.width = number;
        } else if (name == "height") {
            settings.height = number;
        } else if (name == "colorbit") {
            settings.colorBits = number;
        } else if (name == "fullscreen") {
            applyFullscreen(value, settings, askFullscreen);
        } else if (name == "language") {
            if (number == 0) {
                language = Language::English;
            } else if (number == 1) {
                language = Language::Slovak;
            }
        }
    }

    if (settings.width == 0) {
        settings.width = 800;
    }
    if (settings.height == 0) {
        settings.height = 600;
    }
    if (settings.colorBits == 0) {
        settings.colorBits = 16;
    }
    return askFullscreen;
}
