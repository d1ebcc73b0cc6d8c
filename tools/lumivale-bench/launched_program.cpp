/*
 * Starts a child process, reads its standard error as lines and stops it by signalling its process
 * group. The child redirects its streams and calls exec, and a second pipe tells start whether
 * that worked before it returns. nextLine moves bytes from the error pipe into pending and hands
 * out lines; stop signals, reaps and drains what is left. A negative processId or errorFd means
 * there is nothing to reap or read, so stop can run again from the destructor.
 */
#include "tools/lumivale-bench/launched_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "tools/common/child_launch.h"
#include "tools/lumivale-bench/bench_figures.h"

namespace {
// Runs in the child between fork and exec: only plain system calls from here on.
[[noreturn]] void becomeProgram(const std::vector<char*>& argv, const LaunchRequest& request,
                                pid_t bench, int errorFd, int reportFd) {
    // A bench ended by a signal must not leave its display server or a demo behind.
    endWithParent(bench);
    if (!prepareChild(request.workingDirectory, request.unsetEnv, request.setEnv)) {
        // The reason travels to start as a raw int. _exit leaves without running the exit handlers
        // or flushing the stdio buffers copied from the bench.
        const int code = errno;
        (void)!write(reportFd, &code, sizeof code);
        _exit(127);
    }
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        close(null);
    }
    if (!request.readErrors && null >= 0) {
        // Standard output already points at /dev/null here, so this sends standard error there as
        // well.
        dup2(STDOUT_FILENO, STDERR_FILENO);
    } else {
        dup2(errorFd, STDERR_FILENO);
    }
    close(errorFd);
    // On success exec closes the report pipe, which was opened close-on-exec, and the parent reads
    // its end; the lines below run only when exec fails.
    execv(argv[0], argv.data());
    const int code = errno;
    (void)!write(reportFd, &code, sizeof code);
    _exit(127);
}
}  // namespace

LaunchedProgram::~LaunchedProgram() {
    stop();
}

bool LaunchedProgram::start(const LaunchRequest& request, std::string& error) {
    int errors[2];
    int report[2];
    if (pipe2(errors, O_CLOEXEC) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    if (pipe2(report, O_CLOEXEC) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        close(errors[0]);
        close(errors[1]);
        return false;
    }
    // Built before the fork: the child may only make plain system calls.
    std::vector<std::string> words = {request.program};
    // The words must be complete before their pointers are taken, because a growing vector moves
    // its strings and would leave argv dangling.
    words.insert(words.end(), request.arguments.begin(), request.arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    const pid_t bench = getpid();
    launchTime = secondsNow();
    const pid_t child = fork();
    if (child < 0) {
        error = std::string("fork: ") + std::strerror(errno);
        for (const int fd : {errors[0], errors[1], report[0], report[1]}) {
            close(fd);
        }
        return false;
    }
    if (child == 0) {
        close(errors[0]);
        close(report[0]);
        becomeProgram(argv, request, bench, errors[1], report[1]);
    }
    // The parent has to drop its write ends: with its own copy open, the read below would never
    // see the end of the report pipe after a successful exec.
    close(errors[1]);
    close(report[1]);
    setpgid(child, child);  // also here, so that stop() never races the child's own call
    processId = child;
    exitStatus = -1;
    int code = 0;
    // Blocks until the child has either called exec, which gives 0 bytes, or sent its errno, which
    // gives a whole int.
    const ssize_t got = read(report[0], &code, sizeof code);
    close(report[0]);
    if (got == static_cast<ssize_t>(sizeof code)) {
        error = "cannot start " + request.program + ": " + std::strerror(code);
        close(errors[0]);
        // The child is already on its way out through _exit; waiting for it here leaves no zombie.
        reap(true);
        return false;
    }
    errorFd = errors[0];
    if (!request.readErrors) {
        close(errorFd);
        errorFd = -1;
    }
    pending.clear();
    allErrors.clear();
    return true;
}

bool LaunchedProgram::nextLine(std::string& line, double seconds) {
    const double deadline = secondsNow() + seconds;
    for (;;) {
        // Lines already buffered are served before the pipe is touched, so one read holding three
        // lines satisfies three calls.
        const size_t end = pending.find('\n');
        if (end != std::string::npos) {
            line = pending.substr(0, end);
            pending.erase(0, end + 1);
            return true;
        }
        if (errorFd < 0) {
            return false;
        }
        const double left = deadline - secondsNow();
        pollfd wanted{errorFd, POLLIN, 0};
        // Rounded up so that a remainder under a millisecond still waits: 0.0004 s gives 0 + 1 = 1
        // ms instead of a busy loop. Once the deadline has passed, poll only looks.
        const int timeout = left > 0.0 ? static_cast<int>(left * 1000.0) + 1 : 0;
        const int ready = poll(&wanted, 1, timeout);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return false;
        }
        char buffer[4096];
        const ssize_t got = read(errorFd, buffer, sizeof buffer);
        if (got <= 0) {
            if (got < 0 && errno == EINTR) {
                continue;
            }
            close(errorFd);
            errorFd = -1;
            // A last line without a line break is still handed out; the call after it returns
            // false.
            if (!pending.empty()) {
                line = pending;
                pending.clear();
                return true;
            }
            return false;
        }
        pending.append(buffer, static_cast<size_t>(got));
        allErrors.append(buffer, static_cast<size_t>(got));
    }
}

bool LaunchedProgram::reap(bool block) {
    return reapChild(processId, exitStatus, block);
}

int LaunchedProgram::stop(double graceSeconds) {
    if (processId >= 0) {
        const pid_t group = processId;
        kill(-group, SIGTERM);
        const double deadline = secondsNow() + graceSeconds;
        while (!reap(false) && secondsNow() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Still set only if the grace period ran out without a successful reap. SIGKILL cannot be
        // caught, so the blocking wait that follows can end.
        if (processId >= 0) {
            kill(-group, SIGKILL);
            reap(true);
        }
    }
    if (errorFd >= 0) {
        // What it wrote up to its end, for a message.
        std::string ignored;
        // A zero wait takes what is already in the pipe. The pipe may stay open if another process
        // still holds its write end, hence the close below.
        while (nextLine(ignored, 0.0)) {
        }
        if (errorFd >= 0) {
            close(errorFd);
            errorFd = -1;
        }
    }
    return exitStatus;
}
