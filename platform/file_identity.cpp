/*
 * Fills a FileIdentity from a single stat call, so its fields are not gathered by separate
 * lookups; when stat fails, the caller's identity is left untouched.
 */
#include "platform/file_identity.h"

#include <sys/stat.h>

bool identifyFile(const std::string& path, FileIdentity& identity) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        return false;
    }
    identity.device = static_cast<uint64_t>(status.st_dev);
    identity.inode = static_cast<uint64_t>(status.st_ino);
    identity.size = static_cast<int64_t>(status.st_size);
    identity.modifiedSeconds = static_cast<int64_t>(status.st_mtim.tv_sec);
    identity.modifiedNanoseconds = static_cast<int64_t>(status.st_mtim.tv_nsec);
    return true;
}
