/*
 * Opens, reads and replaces files through POSIX calls, reporting problems as text. Reading goes
 * through openRegularFile, which checks the type on the descriptor it has already opened. Writing
 * goes through replaceFile: it checks the target, creates the temporary file, lets the callback
 * fill it and renames it last. Since errno carries the reasons, it is saved before any call that
 * could overwrite it.
 */
#include "platform/file_handle.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

// The result of fclose is dropped here, so a writer that must know its data arrived has to call
// closeFile.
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
    // The descriptor is examined, not the path, so the file checked is the one that will be read.
    // O_NONBLOCK has done its work once the open returned and is taken off again.
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || flags < 0 ||
        fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        close(descriptor);
        return nullptr;
    }
    // From here the stream owns the descriptor and closes it; only when fdopen fails must it be
    // closed by hand.
    FileHandle file(fdopen(descriptor, "rb"));
    if (!file) {
        close(descriptor);
    }
    return file;
}

bool readRegularFile(const std::string& path, uint64_t limit, std::vector<uint8_t>& bytes,
                     std::string& error) {
    errno = 0;
    const FileHandle file = openRegularFile(path);
    if (!file) {
        // Saved because the stat below may change errno.
        const int openError = errno;
        struct stat status {};
        const bool present = stat(path.c_str(), &status) == 0;
        // A FIFO or folder can be opened without an error, so errno may say nothing about it and
        // the reason is put in words.
        error = present && !S_ISREG(status.st_mode) ? "it is not a regular file"
                : present                           ? std::strerror(openError)
                                                    : std::strerror(errno);
        return false;
    }
    struct stat status {};
    if (fstat(fileno(file.get()), &status) != 0) {
        error = std::strerror(errno);
        return false;
    }
    // Checked before the resize, so an oversized file costs no memory; a file of exactly limit
    // bytes is accepted.
    if (static_cast<uint64_t>(status.st_size) > limit) {
        error = "it holds " + std::to_string(status.st_size) + " bytes, more than the " +
                std::to_string(limit) + " it may";
        return false;
    }
    bytes.resize(static_cast<size_t>(status.st_size));
    // A file that grows while it is read is cut at the size it had; one that shrinks fails.
    if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
        error = std::ferror(file.get()) ? std::strerror(errno) : "it ended early";
        return false;
    }
    return true;
}

FileHandle openForWriting(const std::string& path) {
    return FileHandle(std::fopen(path.c_str(), "wb"));
}

bool closeFile(FileHandle& file) {
    // Released first, so the handle cannot close the stream a second time; an empty handle gives
    // false.
    std::FILE* stream = file.release();
    return stream != nullptr && std::fclose(stream) == 0;
}

std::string replacementProblem(const std::string& path) {
    struct stat existing {};
    // lstat looks at a link itself, where stat would report the file it leads to.
    if (lstat(path.c_str(), &existing) != 0) {
        return errno == ENOENT ? "" : std::strerror(errno);
    }
    switch (existing.st_mode & S_IFMT) {
        case S_IFREG:
            // rename needs write permission on the folder, not on the file it replaces, so without
            // this check a read-only file would be replaced.
            return access(path.c_str(), W_OK) == 0 ? "" : std::strerror(errno);
        case S_IFDIR:
            return "it is a folder";
        case S_IFLNK:
            return "it is a symbolic link";
        case S_IFIFO:
            return "it is a FIFO";
        case S_IFSOCK:
            return "it is a socket";
        default:
            return "it is a device";
    }
}

std::string temporaryNameFor(const std::string& path) {
    // For example, process 4321 writes model.bin as model.bin.part4321.
    return path + ".part" + std::to_string(getpid());
}

std::string replaceFile(const std::string& path,
                        const std::function<bool(const std::string& temporary)>& write) {
    const std::string problem = replacementProblem(path);
    if (!problem.empty()) {
        return problem;
    }
    const std::string temporary = temporaryNameFor(path);
    // O_EXCL makes a leftover of the same name an error, and it is not removed, since this call
    // did not create it.
    const int created = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (created < 0) {
        return std::strerror(errno);
    }
    close(created);
    // Cleared so that a callback failing without an errno does not report an older error.
    errno = 0;
    if (!write(temporary)) {
        const int writeError = errno;
        unlink(temporary.c_str());
        return writeError != 0 ? std::strerror(writeError) : "the data could not be written";
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const int renameError = errno;
        unlink(temporary.c_str());
        return std::strerror(renameError);
    }
    return "";
}
