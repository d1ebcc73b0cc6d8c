#pragma once
// A program started by a test: its own process group, optional working directory, extra
// environment, standard error (and output) collected in files, an optional limit on the size
// of the files it writes, and SIGINT, SIGTERM and SIGHUP at their default actions whatever the
// test runner left them at. The destructor stops it by its
// process id (the whole group), so nothing outlives a failing test.

#include <sys/types.h>

#include <string>
#include <vector>

class ChildProcess {
  public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    struct Options {
        std::string workingDirectory;       // empty: the test's own
        std::vector<std::string> setEnv;    // "NAME=value"
        std::vector<std::string> unsetEnv;  // names removed from the environment
        std::string outputFile;             // standard output; empty: /dev/null
        std::string errorFile;              // standard error; empty: /dev/null
        int keepFd = -1;                    // a descriptor the child inherits as it is
        // RLIMIT_FSIZE in bytes, with SIGXFSZ ignored, so that a write beyond it fails with
        // EFBIG as a write to a full disk fails with ENOSPC: a full disk without root. -1: none.
        long long fileSizeLimit = -1;
    };

    // False (with the reason in error()) when the program cannot be started.
    bool start(const std::vector<std::string>& argv, const Options& options);
    // Waits up to seconds for the end; false when it is still running.
    bool wait(double seconds);
    bool running();
    // The exit status, or 128 + signal number when a signal ended it; -1 while running.
    int status() const { return exitStatus; }
    // The largest resident set the program had (its high-water mark), in KiB; 0 while running.
    long peakKilobytes() const { return peakResident; }
    pid_t pid() const { return processId; }
    const std::string& error() const { return failure; }
    // SIGTERM, then SIGKILL after a grace period, and reaps it.
    void stop();

  private:
    bool reap(bool block);

    pid_t processId = -1;
    int exitStatus = -1;
    long peakResident = 0;
    std::string failure;
};

// Runs a program to its end (at most timeoutSeconds) and returns its exit status, -1 when it
// could not run or took too long; its standard output lands in output.
int runToEnd(const std::vector<std::string>& argv, const std::vector<std::string>& setEnv,
             std::string& output, double timeoutSeconds = 20.0);

// The whole content of a file, empty when there is none.
std::string readWholeFile(const std::string& path);

// The lines of a program's output, without their line ends.
std::vector<std::string> linesOf(const std::string& text);
