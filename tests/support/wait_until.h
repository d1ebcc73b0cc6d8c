#pragma once
// Waiting for something another process does (a window, a file, an exit) by asking again and
// again until it holds, instead of sleeping for a time that is too long on a fast machine and
// too short on a loaded one.

#include <functional>

// Checks condition until it holds or seconds have passed, pollSeconds apart; true when it held.
// The condition is checked at least once, and once more at the deadline.
bool waitUntil(const std::function<bool()>& condition, double seconds, double pollSeconds = 0.05);
