/*
 * Settles which X display is used: the one in DISPLAY, or an Xvfb server started as a child. The
 * child picks a free number itself and writes it into a pipe, from which open() reads it before it
 * builds the name.
 */
#include "tools/lumivale-bench/private_display.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

#include "tools/common/child_launch.h"

BenchDisplay::~BenchDisplay() {
    server.stop();
}

bool BenchDisplay::open(int width, int height, std::string& error) {
    const char* current = std::getenv("DISPLAY");
    // An empty DISPLAY counts as unset.
    if (current != nullptr && *current != '\0') {
        displayName = current;
        return true;
    }
    // The write end stays open across the exec (no close-on-exec) for Xvfb's -displayfd.
    int numberPipe[2];
    if (pipe(numberPipe) != 0) {
        error = "no pipe for Xvfb's display number";
        return false;
    }
    // The child needs the write end alone, so the read end closes at its exec.
    fcntl(numberPipe[0], F_SETFD, FD_CLOEXEC);
    LaunchRequest request;
    request.program = "/usr/bin/Xvfb";
    request.arguments = {"-displayfd",
                         std::to_string(numberPipe[1]),
                         "-screen",
                         "0",
                         std::to_string(width) + "x" + std::to_string(height) + "x24",
                         "-nolisten",
                         "tcp",
                         "-noreset"};
    request.readErrors = false;
    const bool launched = server.start(request, error);
    // The parent's copy has to go before the read: while it is open, the pipe would not report its
    // end if Xvfb exited without writing a number.
    close(numberPipe[1]);
    std::string number;
    const bool ready = launched && readDisplayNumber(numberPipe[0], number, 15.0);
    ::close(numberPipe[0]);
    if (!launched) {
        error = "no DISPLAY is set and Xvfb cannot be started (package xvfb): " + error;
        return false;
    }
    if (!ready) {
        server.stop();
        error = "Xvfb gave no display number within 15 s";
        return false;
    }
    displayName = ":" + number;
    started = true;
    return true;
}
