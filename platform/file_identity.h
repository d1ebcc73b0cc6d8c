#pragma once
// Which file a name stands for right now: the device, inode, size and modification time that
// stat reports. Two equal identities mean the same, unchanged file as far as the file system
// can tell; a file replaced, rewritten or touched gets another.

#include <cstdint>
#include <string>

struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t modifiedSeconds = 0;
    int64_t modifiedNanoseconds = 0;

    bool operator==(const FileIdentity& other) const {
        return device == other.device && inode == other.inode && size == other.size &&
               modifiedSeconds == other.modifiedSeconds &&
               modifiedNanoseconds == other.modifiedNanoseconds;
    }
    bool operator!=(const FileIdentity& other) const { return !(*this == other); }
};

// The identity of the file path names (links followed); false when there is none to be had.
bool identifyFile(const std::string& path, FileIdentity& identity);
