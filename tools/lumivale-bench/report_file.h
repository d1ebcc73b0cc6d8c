#pragma once
// The --json file of a bench run. It is opened before the run, so that a path that cannot be
// written is known at once and not after minutes of timing.

#include <cstdio>
#include <memory>
#include <string>

class ReportFile {
  public:
    ReportFile() = default;
    // A file opened but never written is removed: a failed run leaves no empty report behind.
    ~ReportFile();
    ReportFile(const ReportFile&) = delete;
    ReportFile& operator=(const ReportFile&) = delete;

    // Creates (or truncates) path for writing; false with a reason that names the file.
    bool open(const std::string& path, std::string& error);
    bool isOpen() const { return file != nullptr; }
    // Writes the whole text and closes the file; false with a reason that names it.
    bool write(const std::string& text, std::string& error);

  private:
    struct Closer {
        void operator()(std::FILE* stream) const { std::fclose(stream); }
    };
    std::unique_ptr<std::FILE, Closer> file;
    std::string path;  // absolute: the frames section changes the working folder
};
