// init.txt belongs to the user once edited: the generator writes it only while it is missing or
// still what a run of the generator wrote, and a rebuild reruns the generator as the build does.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/tool_runs.h"
#include "tools/make-assets/settings_file.h"
#include "tools/make-assets/settings_text.h"

namespace fs = std::filesystem;

namespace {

// The roles matter, not the settings in them: only today is passed to writeSettingsUnlessEdited as
// the generator's current text, older is what a past run left, and edited matches neither, which
// marks it as the user's.
const std::string today = "width = 800 // today's text\n";
const std::string older = "width = 640 // an older generator's text\n";
const std::string edited = "width = 1024 // the user's own\n";

// Absent and empty are different states here: nullopt removes the file, while an empty string
// creates one of zero bytes. Removing a path that does not exist is no error, so a case may start
// from a fresh folder.
void putOrRemove(const std::string& path, const std::optional<std::string>& text) {
    if (text) {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr) << path;
        std::fwrite(text->data(), 1, text->size(), file);
        std::fclose(file);
    } else {
        fs::remove(path);
    }
}

// Counterpart of putOrRemove: nullopt for a missing file lets one EXPECT_EQ check existence and
// bytes together.
std::optional<std::string> contents(const std::string& path) {
    if (!fs::exists(path)) {
        return std::nullopt;
    }
    return readWholeFile(path);
}

// Each row gives both files before and after one call. Settings already equal to today's text
// stay, and only the record is brought up to date. Otherwise, settings that are missing or equal
// to the record are written anew together with the record, and anything else counts as an edit and
// leaves both files alone. With settings today and record older, for example, the result is
// UpToDate and the record becomes today, so an interrupted run is not mistaken for an edit.
TEST(SettingsKept, TheFileIsWrittenOnlyWhileItIsTheGeneratorsOwn) {
    const struct {
        const char* story;
        std::optional<std::string> settings;  // before the run; nullopt: missing
        std::optional<std::string> record;
        SettingsFileResult result;
        std::optional<std::string> settingsAfter;
        std::optional<std::string> recordAfter;
    } cases[] = {
        {"a fresh folder", std::nullopt, std::nullopt, SettingsFileResult::Written, today, today},
        {"deleted by the user", std::nullopt, older, SettingsFileResult::Written, today, today},
        {"unedited, the generator's text changed", older, older, SettingsFileResult::Written, today,
         today},
        {"edited", edited, older, SettingsFileResult::KeptEdits, edited, older},
        {"edited after today's run", edited, today, SettingsFileResult::KeptEdits, edited, today},
        {"emptied by the user", std::string(), today, SettingsFileResult::KeptEdits, std::string(),
         today},
        {"unknown origin, not today's text", older, std::nullopt, SettingsFileResult::KeptEdits,
         older, std::nullopt},
        {"already today's text, no record yet", today, std::nullopt, SettingsFileResult::UpToDate,
         today, today},
        {"a run stopped between its two writes", today, older, SettingsFileResult::UpToDate, today,
         today},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.story);
        const TempDir data;
        const std::string settings = data.path() + "/init.txt";
        const std::string record = generatedRecordPath(settings);
        EXPECT_EQ(record, data.path() + "/.init.txt.generated");
        putOrRemove(settings, c.settings);
        putOrRemove(record, c.record);
        SettingsFileResult result = SettingsFileResult::Written;
        std::string error;
        ASSERT_TRUE(writeSettingsUnlessEdited(settings, today, result, error)) << error;
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(contents(settings), c.settingsAfter);
        EXPECT_EQ(contents(record), c.recordAfter);
        EXPECT_FALSE(fs::exists(settings + ".part"));
    }
}

TEST(SettingsKept, AFileThatIsAlreadyTodaysTextIsNotRewritten) {
    const TempDir data;
    const std::string settings = data.write("init.txt", today);
    data.write(".init.txt.generated", today);
    // Contents alone cannot show a rewrite of identical text, so the file is aged by a day: a
    // write would move its time to the present.
    const fs::file_time_type past = fs::last_write_time(settings) - std::chrono::hours(24);
    fs::last_write_time(settings, past);
    // Starts different from the expected outcome, so the check below shows that the call sets it.
    SettingsFileResult result = SettingsFileResult::Written;
    std::string error;
    ASSERT_TRUE(writeSettingsUnlessEdited(settings, today, result, error)) << error;
    EXPECT_EQ(result, SettingsFileResult::UpToDate);
    EXPECT_EQ(fs::last_write_time(settings), past);
}

TEST(SettingsKept, AFolderThatCannotBeWrittenIsAnError) {
    const TempDir data;
    // The settings path is a folder: it can be neither read nor replaced.
    fs::create_directory(data.path() + "/init.txt");
    SettingsFileResult result = SettingsFileResult::Written;
    std::string error;
    EXPECT_FALSE(writeSettingsUnlessEdited(data.path() + "/init.txt", today, result, error));
    EXPECT_NE(error.find(data.path() + "/init.txt"), std::string::npos) << error;
}

// The build reruns the generator on its output folder whenever the generator changes; these
// are those reruns.
TEST(SettingsKept, RerunsOfTheGeneratorKeepAnEditAndRestoreAMissingFile) {
    const TempDir data;
    const std::string settings = data.path() + "/init.txt";
    const std::string record = data.path() + "/.init.txt.generated";
    // Uses EXPECT because the ASSERT macros return without a value and would not compile in a
    // lambda that returns the output.
    auto rerun = [&]() {
        const ToolRun run = runTool("make-assets", {data.path()});
        EXPECT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(run.errors, "");
        return run.output;
    };
    rerun();
    ASSERT_EQ(contents(settings), defaultSettingsText());
    EXPECT_EQ(contents(record), defaultSettingsText());

    putOrRemove(settings, edited);
    // The whole output is compared, path and newline included; the later reruns, which replace the
    // file, must print nothing.
    EXPECT_EQ(rerun(),
              "make-assets: kept the edited " + settings + " (delete it to get the defaults)\n");
    EXPECT_EQ(contents(settings), edited) << "the edit survives the rerun";

    fs::remove(settings);
    EXPECT_EQ(rerun(), "");
    EXPECT_EQ(contents(settings), defaultSettingsText()) << "a missing file is regenerated";

    // What an older generator wrote, and recorded, is replaced by today's text.
    putOrRemove(settings, older);
    // Both files must hold the older text: with only the settings changed, the record would still
    // hold today's default and the old text would count as an edit.
    putOrRemove(record, older);
    EXPECT_EQ(rerun(), "");
    EXPECT_EQ(contents(settings), defaultSettingsText());
    EXPECT_EQ(contents(record), defaultSettingsText());
}

}  // namespace
