#pragma once
// What a tool makes for its own use (a scratch folder, the temporary file of an output) must
// not outlive it, also when SIGINT, SIGTERM or SIGHUP ends it. Destructors cover every other
// way out; for the signals, a handler removes each registered path and then lets the signal
// end the program as it would have (status 128 + its number). A signal the tool was started
// with ignored stays ignored.
//
// The handler may call nothing but plain system calls, so the paths wait in a fixed table of
// the process's own: a process-wide table is what a signal handler can reach.

#include <signal.h>

#include <string>

class RemovedOnSignal {
  public:
    // A folder goes with everything in it.
    enum class Kind { File, Folder };

    // Registers path (when the table has room; a path beyond it is left to the destructors).
    RemovedOnSignal(const std::string& path, Kind kind);
    // Forgets it again; the owner removes it on a normal end.
    ~RemovedOnSignal();
    RemovedOnSignal(const RemovedOnSignal&) = delete;
    RemovedOnSignal& operator=(const RemovedOnSignal&) = delete;

  private:
    int slot = -1;
};

// Holds SIGINT, SIGTERM and SIGHUP back in this thread while it lives, with the removing
// handlers already installed: a path made and then registered inside it cannot be left
// behind by a signal that comes between the two steps, which arrives once it is registered.
class EndingSignalsHeld {
  public:
    EndingSignalsHeld();
    ~EndingSignalsHeld();
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

  private:
    sigset_t previous;
};
