// Settings files: each line as the line reader splits it, then the settings and language
// the whole file leaves behind.

#include <cstdio>

#include "app/settings_file.h"
#include "tools/lumivale-inspect/inspectors.h"

bool isSettingsFile(const std::string& file) {
    return lowerExtension(file) == "txt";
}

int inspectSettings(const InspectOptions& options) {
    if (!options.rawOutput.empty()) {
        return inspectError(options.file, "--raw applies to images only");
    }
    std::FILE* file = std::fopen(options.file.c_str(), "rb");
    if (!file) {
        return inspectError(options.file, "cannot open the file");
    }
    std::string lines;
    std::string key, value;
    while (readSettingsLine(file, key, value)) {
        lines += std::string(lines.empty() ? "\n" : ",\n") + "    {\"key\": " + jsonString(key) +
                 ", \"value\": " + jsonString(value) + "}";
    }
    std::fclose(file);

    Settings settings;
    Language language = Language::English;
    const bool askFullscreen = readSettingsFile(options.file.c_str(), settings, language);
    std::printf(
        "{\n  \"file\": %s,\n  \"kind\": \"settings\",\n  \"lines\": [%s\n  ],\n"
        "  \"settings\": {\"width\": %d, \"height\": %d, \"colorBits\": %d, \"fullscreen\": %s},\n"
        "  \"currentLanguage\": \"%s\",\n  \"askFullscreen\": %s\n}\n",
        jsonString(options.file).c_str(), lines.c_str(), settings.width, settings.height,
        settings.colorBits, settings.fullscreen ? "true" : "false",
        language == Language::English ? "English" : "Slovak", askFullscreen ? "true" : "false");
    return 0;
}
