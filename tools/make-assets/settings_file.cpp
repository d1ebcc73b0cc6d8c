#include "tools/make-assets/settings_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/file_handle.h"
#include "tools/make-assets/output_files.h"

namespace fs = std::filesystem;

namespace {

enum class ReadResult { Read, Missing, Failed };

// A settings file is a few hundred bytes; anything near this is not one.
constexpr uint64_t maxSettingsBytes = 1 << 20;

ReadResult readText(const std::string& path, std::string& text, std::string& reason) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0 && errno == ENOENT) {
        return ReadResult::Missing;
    }
    // Through the one way inputs are opened: a folder, a FIFO or a device in the file's place
    // is refused at once (a folder would read as nothing and pass for an edit, a FIFO block).
    std::vector<uint8_t> bytes;
    if (!readRegularFile(path, maxSettingsBytes, bytes, reason)) {
        return ReadResult::Failed;
    }
    text.assign(bytes.begin(), bytes.end());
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
    std::string settingsReason;
    const ReadResult settings = readText(settingsPath, present, settingsReason);
    std::string recorded;
    std::string recordReason;
    const ReadResult record = readText(recordPath, recorded, recordReason);
    if (settings == ReadResult::Failed || record == ReadResult::Failed) {
        error = settings == ReadResult::Failed
                    ? "cannot read " + settingsPath + ": " + settingsReason
                    : "cannot read " + recordPath + ": " + recordReason;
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
