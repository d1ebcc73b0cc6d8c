/*
 * Polls a condition against a steady clock, which changes to the system time do not disturb.
 */
#include "tests/support/wait_until.h"

#include <algorithm>
#include <chrono>
#include <thread>

bool waitUntil(const std::function<bool()>& condition, double seconds, double pollSeconds) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(seconds));
    const auto pause =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(pollSeconds));
    // Checking before looking at the clock guarantees one check even for zero seconds. With 0.12
    // seconds and a pause of 0.05, checks fall at about 0, 0.05, 0.10 and 0.12.
    for (;;) {
        if (condition()) {
            return true;
        }
        const auto now = Clock::now();
        if (now >= deadline) {
            return false;
        }
        // Never sleep past the deadline: the last check is made there.
        std::this_thread::sleep_for(std::min(pause, deadline - now));
    }
}
