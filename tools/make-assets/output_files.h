#pragma once
// Writing the generated files so that a failed or interrupted run never leaves a half-written
// asset under its real name: every file is written beside its final name and renamed into
// place only when it is complete (writeOutputFile, as every tool's output).

#include <functional>
#include <string>

// Writes `path` through `write`, which receives the temporary name to write to and returns
// whether every byte got there, with its own words for a failure in `reason` when it has any.
// On failure `error` names the file and why; the temporary file is removed.
bool writeGeneratedFile(
    const std::string& path,
    const std::function<bool(const std::string& temporaryPath, std::string& reason)>& write,
    std::string& error);

// Writes `text` exactly as given (no line-ending translation).
bool writeTextFile(const std::string& path, const std::string& text, std::string& error);

// Creates `path` and its missing parents.
bool makeDirectories(const std::string& path, std::string& error);
