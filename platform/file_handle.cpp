#include "platform/file_handle.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

void FileCloser::operator()(std::FILE* file) const {
    std::fclose(file);
}

FileHandle openRegularFile(const std::string& path) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer; with it, the open returns and the
    // type check below refuses the FIFO.
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        return nullptr;
    }
    struct stat status {};
    const int flags = fcntl(descriptor, F_GETFL);
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || flags < 0 ||
        fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        close(descriptor);
        return nullptr;
    }
    FileHandle file(fdopen(descriptor, "rb"));
    if (!file) {
        close(descriptor);
    }
    return file;
}

FileHandle openForWriting(const std::string& path) {
    return FileHandle(std::fopen(path.c_str(), "wb"));
}

bool closeFile(FileHandle& file) {
    std::FILE* stream = file.release();
    return stream != nullptr && std::fclose(stream) == 0;
}
