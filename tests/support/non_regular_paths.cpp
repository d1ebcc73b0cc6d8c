/*
 * Sets up paths that are not regular files and runs checks on them in a forked child. The child
 * reports only through its exit status or the signal that ended it, which the parent turns into a
 * text, empty for success.
 */
#include "tests/support/non_regular_paths.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

std::vector<NonRegularPath> nonRegularPaths(const TempDir& dir, const std::string& name) {
    const fs::path fifo = fs::path(dir.path()) / "fifo" / name;
    const fs::path folder = fs::path(dir.path()) / "folder" / name;
    fs::create_directories(fifo.parent_path());
    fs::create_directories(folder);
    if (mkfifo(fifo.c_str(), 0600) != 0) {
        throw std::runtime_error("cannot create the FIFO " + fifo.string());
    }
    return {{"a FIFO", fifo.string()}, {"a folder", folder.string()}, {"a device", "/dev/null"}};
}

// Whatever check changes in memory stays in the child, gtest failures included, so it has to
// report through its return value.
std::string runInWatchedChild(const std::function<bool()>& check, unsigned watchdogSeconds) {
    const pid_t child = fork();
    if (child < 0) {
        return "cannot fork";
    }
    if (child == 0) {
        // SIGALRM ends a process by default, so a check blocked in open or read is cut off, and
        // the parent tells this from a crash by the signal number.
        alarm(watchdogSeconds);
        // _exit leaves out the exit handlers and stream flushing that the child copied from the
        // test runner.
        _exit(check() ? 0 : 1);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) {
        return "cannot wait for the child";
    }
    if (WIFSIGNALED(status)) {
        return WTERMSIG(status) == SIGALRM ? "still blocked after the watchdog's time"
                                           : "ended by signal " + std::to_string(WTERMSIG(status));
    }
    return WEXITSTATUS(status) == 0 ? "" : "the check failed";
}

std::vector<ThingUnderAName> thingsUnderAName() {
    return {
        {"a link to a file",
         [](const std::string& path) {
             std::ofstream(path + ".target") << "the file the link leads to";
             // A relative target is resolved from the link's own folder, so the bare file name is
             // enough: out.png leads to out.png.target beside it.
             const std::string target = fs::path(path).filename().string() + ".target";
             ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0);
         },
         "it is a symbolic link"},
        {"a link that leads nowhere",
         [](const std::string& path) { ASSERT_EQ(symlink("nowhere/at/all", path.c_str()), 0); },
         "it is a symbolic link"},
        {"a folder", [](const std::string& path) { ASSERT_TRUE(fs::create_directory(path)); },
         "it is a folder"},
        {"a FIFO", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
         "it is a FIFO"},
    };
}
