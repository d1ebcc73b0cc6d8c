/*
 * Gives a test a throwaway folder, fills it with files or links to the generated data, makes it
 * the current directory and describes what a folder holds. Creation and writing throw on failure,
 * while the destructors ignore errors, since an exception leaving a destructor would end the
 * process.
 */
#include "tests/support/temp_dir.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "tests/support/child_process.h"

namespace fs = std::filesystem;

TempDir::TempDir() {
    // mkdtemp replaces the X's in place, so it needs a writable string, and root is copied only
    // afterwards.
    std::string pattern = (fs::temp_directory_path() / "lumivale-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot create a temporary folder from " + pattern);
    }
    root = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

std::string TempDir::write(const std::string& name, const std::string& text) const {
    const fs::path file = fs::path(root) / name;
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
    return file.string();
}

void linkGeneratedData(const TempDir& dir) {
    const fs::path target = fs::path(dir.path()) / "data";
    // Made even when the build has no data folder, so data/ exists in either case.
    fs::create_directories(target);
    const fs::path generated = fs::path(LUMIVALE_BUILD_DIR) / "data";
    std::error_code error;
    if (!fs::is_directory(generated, error)) {
        return;
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(generated)) {
        // symlink_status looks at the link itself, so a dangling link also counts as present;
        // create_symlink would throw on it. init.txt is not linked because writing through a link
        // would change the build's file.
        const fs::path link = target / entry.path().filename();
        // What the test put there itself stays.
        if (entry.path().filename() != "init.txt" && !fs::exists(fs::symlink_status(link))) {
            fs::create_symlink(entry.path(), link);
        }
    }
}

ScopedWorkingDirectory::ScopedWorkingDirectory(const std::string& dir)
    : previous(fs::current_path().string()) {
    // The member initialiser has already saved the old directory by now.
    fs::current_path(dir);
}

ScopedWorkingDirectory::~ScopedWorkingDirectory() {
    std::error_code ignored;
    fs::current_path(previous, ignored);
}

std::map<std::string, std::string> folderState(const std::string& folder) {
    namespace fs = std::filesystem;
    // A map sorts by name, so two states compare equal whatever order the directory is listed in.
    std::map<std::string, std::string> state;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // Does not follow links: with fs::status a link to a file would be reported as a file.
        const fs::file_status status = fs::symlink_status(entry.path());
        if (fs::is_symlink(status)) {
            state[name] = "link to " + fs::read_symlink(entry.path()).string();
        } else if (fs::is_regular_file(status)) {
            state[name] = "file " + readWholeFile(entry.path().string());
        } else if (fs::is_directory(status)) {
            state[name] = "folder";
        } else {
            state[name] = "something else";
        }
    }
    return state;
}
