#pragma once
// The owner of an open C stream, the one way asset files are opened for reading, and the way
// files are written: into a temporary file beside the name, renamed over it only when complete.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct FileCloser {
    void operator()(std::FILE* file) const;
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// Opens path for binary reading only if it is a regular file. The open itself does not block,
// so a FIFO, a device or a folder in the file's place gives an empty handle at once, as a
// missing file does, instead of waiting for a writer that never comes.
FileHandle openRegularFile(const std::string& path);

// The whole of a regular file opened as above, at most limit bytes: a file that holds more is
// refused rather than read. False with the reason (strerror, or the size) otherwise.
bool readRegularFile(const std::string& path, uint64_t limit, std::vector<uint8_t>& bytes,
                     std::string& error);

// Opens path for binary writing, created or cut to nothing; empty when it cannot be.
FileHandle openForWriting(const std::string& path);

// Closes the stream now; false when closing failed (the last buffered write did not reach the
// file). The handle is empty afterwards.
bool closeFile(FileHandle& file);

// Why no new file may take the place of what stands under path, or empty when one may: the
// name is free, or it holds a regular file the user may write to. Whatever else is there is
// left alone: a folder, a symbolic link (one that leads to a file too), a FIFO, a device, a
// socket, and a file without write permission.
std::string replacementProblem(const std::string& path);

// The name a new file for path is written under before it takes path's place: in path's own
// folder, so that the rename stays on one file system, and with this process's id in it.
std::string temporaryNameFor(const std::string& path);

// Writes a new file in place of path. write fills the temporary file (temporaryNameFor(path),
// created empty and exclusively first, so that nothing already there is ever written through)
// and returns whether every byte reached it; only then is it renamed over path. On any
// failure the temporary file is removed, whatever stood under path is as it was, and the
// reason comes back: strerror of the call that failed, or replacementProblem's words. Empty
// when the file is in place.
std::string replaceFile(const std::string& path,
                        const std::function<bool(const std::string& temporary)>& write);
