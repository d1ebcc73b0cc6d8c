#pragma once
// A program the bench starts and times from outside: its own process group, its standard error
// read through a pipe line by line, the moment of its launch taken just before the fork on the
// clock its timestamps use (secondsNow, CLOCK_MONOTONIC). Stopped by its process id, so nothing
// outlives the bench.

#include <sys/types.h>

#include <string>
#include <vector>

struct LaunchRequest {
    std::string program;
    std::vector<std::string> arguments;
    std::string workingDirectory;       // empty: the bench's own
    std::vector<std::string> setEnv;    // "NAME=value"
    std::vector<std::string> unsetEnv;  // names removed
    // Standard error to the pipe nextLine reads; false: to /dev/null (a server that may write
    // more than anyone reads must not block on a full pipe).
    bool readErrors = true;
};

class LaunchedProgram {
  public:
    LaunchedProgram() = default;
    // Stops the program if it still runs.
    ~LaunchedProgram();
    LaunchedProgram(const LaunchedProgram&) = delete;
    LaunchedProgram& operator=(const LaunchedProgram&) = delete;

    // False with the reason when the program cannot be started (not found, not executable).
    bool start(const LaunchRequest& request, std::string& error);
    double launchedAt() const { return launchTime; }
    pid_t pid() const { return processId; }

    // Waits up to seconds for the next whole line of standard error; false when none came
    // (also at its end, see ended()). A zero wait only takes what is already there.
    bool nextLine(std::string& line, double seconds);
    // Standard error has closed: the program has ended or closed it.
    bool ended() const { return errorFd < 0; }
    // Everything read from standard error so far.
    const std::string& errors() const { return allErrors; }

    // SIGTERM to the group, SIGKILL after graceSeconds; reaps it and returns its status (the
    // exit code, 128 + the signal when one ended it).
    int stop(double graceSeconds = 5.0);

  private:
    bool reap(bool block);

    pid_t processId = -1;
    int exitStatus = -1;
    int errorFd = -1;
    double launchTime = 0.0;
    std::string pending;
    std::string allErrors;
};
