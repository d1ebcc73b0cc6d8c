/*
 * Covers both sides of a fork made to launch another program. The child calls endWithParent and
 * then prepareChild before its exec, while the launcher reads a display number from a descriptor
 * and later collects the child with reapChild. No state is shared here: the caller's pid variable
 * carries it, and -1 stands for a child already collected.
 */
#include "tools/common/child_launch.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

void endWithParent(pid_t parent) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // A parent that died before the prctl sends no signal any more, but the child has been handed
    // to another process, so getppid() differs.
    if (getppid() != parent) {
        _exit(127);
    }
}

bool prepareChild(const std::string& workingDirectory, const std::vector<std::string>& unsetEnv,
                  const std::vector<std::string>& setEnv) {
    setpgid(0, 0);
    if (!workingDirectory.empty() && chdir(workingDirectory.c_str()) != 0) {
        return false;
    }
    for (const std::string& name : unsetEnv) {
        unsetenv(name.c_str());
    }
    for (const std::string& entry : setEnv) {
        // Split at the first '=', so "A=b=c" sets A to "b=c".
        const size_t equals = entry.find('=');
        setenv(entry.substr(0, equals).c_str(), entry.substr(equals + 1).c_str(), 1);
    }
    return true;
}

bool readDisplayNumber(int fd, std::string& number, double seconds) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(seconds));
    while (Clock::now() < deadline) {
        pollfd wanted{fd, POLLIN, 0};
        // Waits at most 100 ms at a time, so the deadline is looked at again even when nothing
        // arrives.
        if (poll(&wanted, 1, 100) <= 0) {
            continue;
        }
        char c = 0;
        // One byte at a time, so nothing after the line feed is consumed; end of file counts as
        // failure.
        if (read(fd, &c, 1) != 1) {
            return false;
        }
        if (c == '\n') {
            return !number.empty();
        }
        number += c;
    }
    return false;
}

bool reapChild(pid_t& processId, int& exitStatus, bool block, long* peakResident) {
    if (processId < 0) {
        return true;
    }
    int raw = 0;
    rusage usage{};
    const pid_t done = wait4(processId, &raw, block ? 0 : WNOHANG, &usage);
    if (done != processId) {
        return false;
    }
    // A child ended by SIGKILL (9) gives 137.
    exitStatus = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    if (peakResident != nullptr) {
        *peakResident = usage.ru_maxrss;
    }
    processId = -1;
    return true;
}
