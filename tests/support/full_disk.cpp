/*
 * Brings about failing writes in two ways, each undone by a destructor: a tmpfs mounted over a
 * folder, and a lowered file size limit for the process. An empty where stands for a failed mount
 * and keeps the destructor from unmounting.
 */
#include "tests/support/full_disk.h"

#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>

#include <cerrno>
#include <cstring>
#include <fstream>

SmallTmpfs::SmallTmpfs(const std::string& folder, const std::string& size) : where(folder) {
    const std::string options = "size=" + size + ",mode=0755";
    if (mount("tmpfs", where.c_str(), "tmpfs", 0, options.c_str()) != 0) {
        failure = std::strerror(errno);
        where.clear();
    }
}

SmallTmpfs::~SmallTmpfs() {
    if (!where.empty()) {
        // Detaching works even while a file in the folder is still open.
        umount2(where.c_str(), MNT_DETACH);
    }
}

bool SmallTmpfs::makeReadOnly() const {
    return mount("tmpfs", where.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

void SmallTmpfs::fillUp(const std::string& name) const {
    // The stream stops at the first failed write.
    std::ofstream filler(where + "/" + name, std::ios::binary);
    const std::string block(4096, 'f');
    while (filler.write(block.data(), std::streamsize(block.size()))) {
    }
}

FileSizeLimit::FileSizeLimit(long long bytes) {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    previousLimit = static_cast<long long>(limit.rlim_cur);
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    // Ignored before the limit drops, since the signal's default action would end the process.
    previousAction = signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit was lowered, so raising it again needs no privilege.
    limit.rlim_cur = static_cast<rlim_t>(previousLimit);
    setrlimit(RLIMIT_FSIZE, &limit);
    signal(SIGXFSZ, previousAction);
}
