#include "tools/make-assets/settings_file.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "tools/make-assets/output_files.h"

namespace fs = std::filesystem;

namespace {

enum class ReadResult { Read, Missing, Failed };

ReadResult readText(const std::string& path, std::string& text) {
    std::error_code failure;
    if (!fs::exists(path, failure) && !failure) {
        return ReadResult::Missing;
    }
    // A folder opens as a stream on Linux and reads as nothing, which would pass for an edit.
    if (!fs::is_regular_file(path, failure)) {
        return ReadResult::Failed;
    }
    std::ifstream file(path, std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    if (!file || file.bad()) {
        return ReadResult::Failed;
    }
    text = contents.str();
    return ReadResult::Read;
}

}  // namespace

std::string generatedRecordPath(const std::string& settingsPath) {
    const fs::path path(settingsPath);
    return (path.parent_path() / ("." + path.filename().string() + ".generated")).string();
}

bool writeSettingsUnlessEdited(const std::string& settingsPath, const std::string& text,
                               SettingsFileResult& result, std::string& error) {
    const std::string recordPath = generatedRecordPath(settingsPath);
    std::string present;
    const ReadResult settings = readText(settingsPath, present);
    std::string recorded;
    const ReadResult record = readText(recordPath, recorded);
    if (settings == ReadResult::Failed || record == ReadResult::Failed) {
        error = "cannot read " + (settings == ReadResult::Failed ? settingsPath : recordPath);
        return false;
    }
    // The file is the generator's own when it is what a run wrote last, or already today's
    // text: a run stopped between the two writes below leaves exactly that.
    const bool generated = settings == ReadResult::Missing ||
                           (record == ReadResult::Read && present == recorded) || present == text;
    if (!generated) {
        result = SettingsFileResult::KeptEdits;
        return true;
    }
    result = settings == ReadResult::Read && present == text ? SettingsFileResult::UpToDate
                                                             : SettingsFileResult::Written;
    // An up-to-date file is not rewritten, so its time stamp tells the build nothing new.
    if (result == SettingsFileResult::Written && !writeTextFile(settingsPath, text, error)) {
        return false;
    }
    if (record == ReadResult::Read && recorded == text) {
        return true;
    }
    return writeTextFile(recordPath, text, error);
}
