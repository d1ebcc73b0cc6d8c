/*
 * Makes a uniquely named folder and removes it with its contents when its owner goes. makeIn
 * creates and registers it, and makeInFirstOf tries parents in turn until one works. An empty
 * folder member means that nothing was made.
 */
#include "tools/common/scratch_folder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

ScratchFolder::~ScratchFolder() {
    // The registration outlasts this body, since members are destroyed after it, so a signal
    // during remove_all still gets the rest removed.
    if (!folder.empty()) {
        std::error_code ignored;
        // The error_code form reports a file system error without throwing from the destructor.
        std::filesystem::remove_all(folder, ignored);
    }
}

bool ScratchFolder::makeIn(const std::string& parent, const std::string& name, std::string& error) {
    const std::string where = parent.empty() ? "." : parent;
    std::string pattern = where + (where.back() == '/' ? "" : "/") + name + "-XXXXXX";
    // A signal between mkdtemp and the registration would leave the folder behind.
    const EndingSignalsHeld held;
    // mkdtemp replaces the X's within pattern, which then holds the folder's real name.
    if (mkdtemp(pattern.data()) == nullptr) {
        error = "cannot make a scratch folder in " + where + ": " + std::strerror(errno);
        return false;
    }
    folder = pattern;
    removal = std::make_unique<RemovedOnSignal>(folder, RemovedOnSignal::Kind::Folder);
    return true;
}

bool ScratchFolder::makeInFirstOf(const std::vector<std::string>& parents, const std::string& name,
                                  std::string& error) {
    std::string reasons;
    for (const std::string& parent : parents) {
        std::string reason;
        if (makeIn(parent, name, reason)) {
            return true;
        }
        reasons += (reasons.empty() ? "" : "; ") + reason;
    }
    error = reasons.empty() ? "no folder to make a scratch folder in" : reasons;
    return false;
}

std::vector<std::string> temporaryFolders() {
    std::vector<std::string> folders;
    const char* chosen = std::getenv("TMPDIR");
    if (chosen != nullptr && chosen[0] != '\0') {
        folders.push_back(chosen);
    }
    folders.push_back("/tmp");
    return folders;
}
