#include "tools/common/removed_on_signal.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstring>

namespace {

struct Slot {
    volatile sig_atomic_t used;
    RemovedOnSignal::Kind kind;
    char path[PATH_MAX];
};

// A tool holds at most a scratch folder and an output's temporary file at a time.
constexpr int slotCount = 8;
Slot slots[slotCount];

const int endingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The layout the kernel fills for getdents64.
struct DirectoryEntry {
    ino64_t inode;
    off64_t next;
    unsigned short length;
    unsigned char type;
    char name[1];
};

bool isDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// Removes name under the folder open as parent, and all that is in it when it is a folder,
// with nothing but system calls. The rest of the program (or a program it started) may still
// be writing into it, so an entry that appears meanwhile is taken in a further round.
void removeTree(int parent, const char* name, int depth) {
    if (unlinkat(parent, name, 0) == 0 || depth > 16) {
        return;
    }
    for (int round = 0; round < 4; ++round) {
        const int folder = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (folder < 0) {
            return;
        }
        alignas(DirectoryEntry) char buffer[4096];
        long count = 0;
        while ((count = syscall(SYS_getdents64, folder, buffer, sizeof buffer)) > 0) {
            for (long offset = 0; offset < count;) {
                const auto* entry = reinterpret_cast<const DirectoryEntry*>(buffer + offset);
                if (!isDotOrDotDot(entry->name)) {
                    removeTree(folder, entry->name, depth + 1);
                }
                offset += entry->length;
            }
        }
        close(folder);
        if (unlinkat(parent, name, AT_REMOVEDIR) == 0) {
            return;
        }
    }
}

void removeAndEnd(int signalNumber) {
    for (Slot& slot : slots) {
        if (slot.used == 0) {
            continue;
        }
        if (slot.kind == RemovedOnSignal::Kind::Folder) {
            removeTree(AT_FDCWD, slot.path, 0);
        } else {
            unlink(slot.path);
        }
    }
    // SA_RESETHAND has put the default action back; the signal, blocked while the handler
    // runs, ends the program as soon as the handler returns.
    raise(signalNumber);
}

void installHandlers() {
    for (const int signalNumber : endingSignals) {
        struct sigaction previous {};
        if (sigaction(signalNumber, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN ||
            previous.sa_handler == removeAndEnd) {
            continue;
        }
        struct sigaction action {};
        action.sa_handler = removeAndEnd;
        action.sa_flags = SA_RESETHAND;
        sigfillset(&action.sa_mask);
        sigaction(signalNumber, &action, nullptr);
    }
}

}  // namespace

RemovedOnSignal::RemovedOnSignal(const std::string& path, Kind kind) {
    if (path.size() >= PATH_MAX) {
        return;
    }
    for (int i = 0; i < slotCount; ++i) {
        if (slots[i].used == 0) {
            slot = i;
            break;
        }
    }
    if (slot < 0) {
        return;
    }
    slots[slot].kind = kind;
    std::memcpy(slots[slot].path, path.c_str(), path.size() + 1);
    // The handler must never see the slot in use before its path is complete.
    std::atomic_signal_fence(std::memory_order_seq_cst);
    slots[slot].used = 1;
    installHandlers();
}

RemovedOnSignal::~RemovedOnSignal() {
    if (slot >= 0) {
        slots[slot].used = 0;
        std::atomic_signal_fence(std::memory_order_seq_cst);
    }
}

EndingSignalsHeld::EndingSignalsHeld() {
    installHandlers();
    sigset_t ending;
    sigemptyset(&ending);
    for (const int signalNumber : endingSignals) {
        sigaddset(&ending, signalNumber);
    }
    pthread_sigmask(SIG_BLOCK, &ending, &previous);
}

EndingSignalsHeld::~EndingSignalsHeld() {
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}
