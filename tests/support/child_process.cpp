/*
 * Runs a program as a child in its own process group, with redirected streams, an adjusted
 * environment and an optional file size limit, and collects its exit status and peak memory.
 * start() forks and returns only once exec has succeeded or failed; running(), wait() and stop()
 * then all go through reap() to learn whether the child has ended. The destructor calls stop(), so
 * a child does not outlive its object's scope. runToEnd() strings these steps together for a
 * command whose output is wanted as text.
 */
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "tools/common/child_launch.h"

ChildProcess::~ChildProcess() {
    stop();
}

namespace {
// An empty path means /dev/null. If the open fails, the target keeps the descriptor inherited from
// the parent.
void redirect(const std::string& path, int target, int flags) {
    const int fd = open(path.empty() ? "/dev/null" : path.c_str(), flags, 0644);
    if (fd >= 0) {
        dup2(fd, target);
        close(fd);
    }
}

// Runs in the child between fork and exec: only plain system calls from here on.
[[noreturn]] void becomeProgram(const std::vector<std::string>& argv,
                                const ChildProcess::Options& options, int reportFd) {
    if (!prepareChild(options.workingDirectory, options.unsetEnv, options.setEnv)) {
        const int code = errno;
        (void)!write(reportFd, &code, sizeof code);
        // _exit skips the exit handlers and stdio buffers copied from the parent, which exit()
        // would run and flush a second time.
        _exit(127);
    }
    // An ignored signal stays ignored across exec, so without this reset a parent that ignores
    // SIGTERM would pass that on and stop() would have to wait for its SIGKILL.
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
        signal(signalNumber, SIG_DFL);
    }
    if (options.fileSizeLimit >= 0) {
        // Ignored dispositions survive exec; a write beyond the limit then fails with EFBIG.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        // Read first so that the hard limit is kept and only the soft one changes.
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = static_cast<rlim_t>(options.fileSizeLimit);
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    redirect("", STDIN_FILENO, O_RDONLY);
    redirect(options.outputFile, STDOUT_FILENO, O_WRONLY | O_CREAT | O_TRUNC);
    redirect(options.errorFile, STDERR_FILENO, O_WRONLY | O_CREAT | O_TRUNC);
    std::vector<char*> args;
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    execvp(args[0], args.data());
    const int code = errno;
    (void)!write(reportFd, &code, sizeof code);
    _exit(127);
}
}  // namespace

bool ChildProcess::start(const std::vector<std::string>& argv, const Options& options) {
    // A close-on-exec pipe tells the parent whether exec worked.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        failure = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    if (options.keepFd >= 0) {
        fcntl(options.keepFd, F_SETFD, fcntl(options.keepFd, F_GETFD) & ~FD_CLOEXEC);
    }
    const pid_t child = fork();
    if (child < 0) {
        failure = std::string("fork: ") + std::strerror(errno);
        close(report[0]);
        close(report[1]);
        return false;
    }
    if (child == 0) {
        close(report[0]);
        becomeProgram(argv, options, report[1]);
    }
    // The parent's copy of the write end must go before the read: end of file, the sign that exec
    // worked, arrives only when no writer is left.
    close(report[1]);
    setpgid(child, child);  // also from here, so that stop() never races the child's own call
    int code = 0;
    const ssize_t got = read(report[0], &code, sizeof code);
    close(report[0]);
    processId = child;
    exitStatus = -1;
    if (got == static_cast<ssize_t>(sizeof code)) {
        failure = "cannot start " + argv[0] + ": " + std::strerror(code);
        // The child is already on its way to _exit, so the blocking reap is short; the -1
        // afterwards turns running() and stop() into no-ops.
        reap(true);
        processId = -1;
        return false;
    }
    return true;
}

bool ChildProcess::reap(bool block) {
    long peak = 0;
    const bool reaped = reapChild(processId, exitStatus, block, &peak);
    if (reaped && peak > 0) {
        peakResident = peak;
    }
    return reaped;
}

bool ChildProcess::running() {
    return processId >= 0 && !reap(false);
}

// The child is polled before the clock, so one that has already ended gives true even with zero
// seconds. On false it is still running.
bool ChildProcess::wait(double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (running()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

void ChildProcess::stop() {
    if (processId < 0) {
        return;
    }
    const pid_t group = processId;
    // The negative id signals the whole group, reaching the child's own descendants too.
    kill(-group, SIGTERM);
    if (!wait(3.0)) {
        kill(-group, SIGKILL);
        reap(true);
    }
}

std::string readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A final newline adds no empty line: "a\nb\n" and "a\nb" both give two lines, "\n\n" gives two
// empty ones, and empty text none.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    if (start < text.size()) {
        lines.push_back(text.substr(start));
    }
    return lines;
}

// Returns -1 when the temporary file, the start or the timeout fails; after a timeout, output
// still receives what was written until then.
int runToEnd(const std::vector<std::string>& argv, const std::vector<std::string>& setEnv,
             std::string& output, double timeoutSeconds) {
    char pattern[] = "/tmp/lumivale-output-XXXXXX";
    const int fd = mkstemp(pattern);
    if (fd < 0) {
        return -1;
    }
    close(fd);
    ChildProcess child;
    ChildProcess::Options options;
    options.setEnv = setEnv;
    options.outputFile = pattern;
    int status = -1;
    if (child.start(argv, options) && child.wait(timeoutSeconds)) {
        status = child.status();
    }
    child.stop();
    output = readWholeFile(pattern);
    unlink(pattern);
    return status;
}
