#pragma once
// Full disks for the tests of writers: a write that fails part-way must leave every file as it
// was and name the reason.
//
// Two kinds: a small tmpfs filled up (ENOSPC, as on a real full disk; mounting needs root) and
// a limit on the size of the files a process writes (RLIMIT_FSIZE, with SIGXFSZ ignored, so a
// write beyond it fails with EFBIG), which needs no privilege, so a machine that is not root
// still checks that nothing is lost.

#include <string>

// A small tmpfs over a folder for the lifetime of the object. Mounting needs root (or the
// capability); mounted() is false with the reason in reason() otherwise.
class SmallTmpfs {
  public:
    SmallTmpfs(const std::string& folder, const std::string& size);
    ~SmallTmpfs();
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;

    bool mounted() const { return !where.empty(); }
    const std::string& reason() const { return failure; }
    bool makeReadOnly() const;
    // Writes one file, name, in the folder until the file system has no room left.
    void fillUp(const std::string& name) const;

  private:
    std::string where;
    std::string failure;
};

// This process's files may grow to at most bytes for the lifetime of the object (SIGXFSZ
// ignored meanwhile); both go back as they were afterwards.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(long long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    long long previousLimit = -1;
    void (*previousAction)(int) = nullptr;
};
