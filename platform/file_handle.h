#pragma once
// The owner of an open C stream, the one way asset files are opened for reading, and the way
// files are written, with the close checked.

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

// Opens path for binary writing, created or cut to nothing; empty when it cannot be.
FileHandle openForWriting(const std::string& path);

// Closes the stream now; false when closing failed (the last buffered write did not reach the
// file). The handle is empty afterwards.
bool closeFile(FileHandle& file);
