#pragma once
// data/init.txt is the one generated file a user is meant to edit, so the generator writes it
// only while it is still its own: when it is missing, or byte-identical to what a run of the
// generator wrote. An edited file survives every later run; a deleted one comes back with the
// defaults.
//
// What the generator wrote is kept as a plain copy beside it, in .init.txt.generated, rather
// than as a hash: the file is a few hundred bytes, the comparison is exact, and the user can
// diff an edit against the copy.

#include <string>

enum class SettingsFileResult {
    Written,    // missing, or unedited and older than the generator's text
    UpToDate,   // already the generator's text
    KeptEdits,  // edited by the user: left alone
};

// The record of what the generator last wrote for the settings file settingsPath.
std::string generatedRecordPath(const std::string& settingsPath);

// Writes text to settingsPath (and its record) unless the file there has been edited. False,
// with the file named in error, when a file cannot be read or written.
bool writeSettingsUnlessEdited(const std::string& settingsPath, const std::string& text,
                               SettingsFileResult& result, std::string& error);
