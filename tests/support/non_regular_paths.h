#pragma once
// Paths that name something other than a regular file, for readers that must treat them as
// missing: a FIFO nobody writes to (opening it for reading the usual way waits for ever), a
// folder and a character device.

#include <functional>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

struct NonRegularPath {
    std::string label;
    std::string path;
};

// A FIFO and a folder under dir, named name (each in its own subfolder), and /dev/null.
std::vector<NonRegularPath> nonRegularPaths(const TempDir& dir, const std::string& name);

// Runs check in a child process that a watchdog kills after watchdogSeconds, so a reader that
// blocks fails the test instead of hanging it. Returns "" when check returned true, else what
// went wrong (check's false, or the child hanging or crashing).
std::string runInWatchedChild(const std::function<bool()>& check, unsigned watchdogSeconds = 10);

// What may stand under an output's name instead of a regular file, as the writers must leave
// it, with the words they refuse it with: a link to a file (placed beside it as NAME.target),
// a link that leads nowhere, a folder and a FIFO.
struct ThingUnderAName {
    std::string label;
    std::function<void(const std::string& path)> place;  // fails the test when it cannot
    std::string reason;
};
std::vector<ThingUnderAName> thingsUnderAName();
