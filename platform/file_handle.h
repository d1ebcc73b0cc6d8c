#pragma once
// The owner of an open C stream, and the one way asset files are opened for reading.

#include <cstdio>
#include <memory>
#include <string>

struct FileCloser {
    void operator()(std::FILE* file) const;
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// Opens path for binary reading only if it is a regular file. The open itself does not block,
// so a FIFO, a device or a folder in the file's place gives an empty handle at once, as a
// missing file does, instead of waiting for a writer that never comes.
FileHandle openRegularFile(const std::string& path);
