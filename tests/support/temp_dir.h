#pragma once
// A fresh folder under the system's temporary directory, removed with everything in it when
// the object goes out of scope (also when the test fails).

#include <map>
#include <string>
#include <vector>

class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return root; }
    // Writes text (any bytes) to path()/name, creating the folders on the way; returns the path.
    std::string write(const std::string& name, const std::string& text) const;

  private:
    std::string root;
};

// A working directory for the program: data/ holds links to every file the build generated in
// LUMIVALE_BUILD_DIR/data (when that folder exists), so a test may put its own data/init.txt
// beside them without touching the build's copy. Entries of data/ that exist already are kept.
void linkGeneratedData(const TempDir& dir);

// Makes the current directory dir for the lifetime of the object, then goes back.
class ScopedWorkingDirectory {
  public:
    explicit ScopedWorkingDirectory(const std::string& dir);
    ~ScopedWorkingDirectory();
    ScopedWorkingDirectory(const ScopedWorkingDirectory&) = delete;
    ScopedWorkingDirectory& operator=(const ScopedWorkingDirectory&) = delete;

  private:
    std::string previous;
};

// What a folder holds, entry by entry: "file " and its bytes, "link to " and where the link
// leads, "folder", or "something else".
std::map<std::string, std::string> folderState(const std::string& folder);
