// Settings files: each line as the line reader splits it, then the settings and language
// the whole file leaves behind.

#include "app/settings_file.h"
#include "platform/file_handle.h"
#include "tools/lumivale-inspect/inspectors.h"

bool isSettingsFile(const std::string& file) {
    return lowerExtension(file) == "txt";
}

int inspectSettings(const InspectOptions& options) {
    if (!options.rawOutput.empty()) {
        return inspectError(options.file, "--raw applies to images only");
    }
    // Opened as the demo opens it: a FIFO or a device in its place is refused at once.
    const FileHandle file = openRegularFile(options.file);
    if (!file) {
        return inspectError(options.file, "cannot open the file");
    }
    JsonDocument lines = JsonDocument::array();
    std::string key, value;
    while (readSettingsLine(file.get(), key, value)) {
        lines.push_back({{"key", key}, {"value", value}});
    }

    Settings settings;
    Language language = Language::English;
    const bool askFullscreen = readSettingsFile(options.file.c_str(), settings, language);
    JsonDocument json;
    json["file"] = options.file;
    json["kind"] = "settings";
    json["lines"] = lines;
    json["settings"] = {{"width", settings.width},
                        {"height", settings.height},
                        {"colorBits", settings.colorBits},
                        {"fullscreen", settings.fullscreen}};
    json["currentLanguage"] = language == Language::English ? "English" : "Slovak";
    json["askFullscreen"] = askFullscreen;
    printJson(json);
    return 0;
}
