#pragma once
// What every launcher of another program does alike (the bench's startup section, the tests'
// real windows): the steps of a forked child before its exec, and Xvfb's display number.

#include <sys/types.h>

#include <string>
#include <vector>

// Between fork and exec, first: the child gets SIGTERM when the launcher (parent, its getpid()
// taken before the fork) ends, so a launcher stopped by a signal leaves nothing behind; and
// ends at once when that has happened already, before the request was made.
void endWithParent(pid_t parent);

// Between fork and exec: a process group of its own, the working directory (empty: kept), the
// names removed from the environment and the "NAME=value" entries set in it. False, with errno
// saying why, when the folder cannot be entered.
bool prepareChild(const std::string& workingDirectory, const std::vector<std::string>& unsetEnv,
                  const std::vector<std::string>& setEnv);

// Xvfb started with -displayfd fd writes its display number and a line feed once it accepts
// clients; false when it has not within seconds.
bool readDisplayNumber(int fd, std::string& number, double seconds);

// Waits for processId (blocking or not); once it has ended, its exit status (128 + the signal
// when one ended it) goes to exitStatus, its peak resident set in kilobytes to peakResident
// when given, and processId becomes -1. True when it is no more (also for -1).
bool reapChild(pid_t& processId, int& exitStatus, bool block, long* peakResident = nullptr);
