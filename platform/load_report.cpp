/*
 * Stores load messages and notes in arrival order and, with echo on, prints each to standard error
 * at once.
 */
#include "platform/load_report.h"

#include <cstdio>

void RecordingReport::failure(const LoadMessage& message) {
    anyFailure = true;
    record(message);
}

// Leaves anyFailure alone, so a load that gave only warnings does not count as failed.
void RecordingReport::warning(const LoadMessage& message) {
    record(message);
}

void RecordingReport::record(const LoadMessage& message) {
    messages.push_back(message);
    if (echo == Echo::StandardError) {
        std::fprintf(stderr, "%s: %s\n", message.caption.c_str(), message.text.c_str());
        std::fflush(stderr);
    }
}

void RecordingReport::note(const std::string& line) {
    notes.push_back(line);
    if (echo == Echo::StandardError) {
        std::fprintf(stderr, "%s\n", line.c_str());
        std::fflush(stderr);
    }
}
