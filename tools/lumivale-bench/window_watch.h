#pragma once
// Start-up seen from outside the program, for builds that print no timestamps: the window of a
// process (found by its _NET_WM_PID) is read back from the X server as fast as the server
// answers. The start screen is the first picture that differs from the freshly mapped window,
// the first drawn frame the first picture after that which differs from the start screen.
// Each moment is the time the reading that first showed it came back, so it lies at most one
// reading (about a millisecond at 800 x 600 here) after the program's own swap.

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct WatchedMoments {
    double startScreen = 0.0;  // 0 until seen
    double firstFrame = 0.0;
};

class WindowWatch {
  public:
    WindowWatch();
    ~WindowWatch();
    WindowWatch(const WindowWatch&) = delete;
    WindowWatch& operator=(const WindowWatch&) = delete;

    // Connects to the display; false with the reason.
    bool open(const std::string& displayName, std::string& error);
    // Forgets the previous window: the next steps look for one of process.
    void follow(pid_t process);
    // One look: finds the window while there is none, else reads its picture once and updates
    // the moments. Returns at once.
    void step();
    const WatchedMoments& moments() const { return seen; }
    bool done() const { return seen.firstFrame > 0.0; }

  private:
    bool readPicture(std::vector<uint8_t>& pixels);

    struct Connection;
    std::unique_ptr<Connection> x;
    pid_t processId = -1;
    unsigned long window = 0;
    std::vector<uint8_t> mapped;       // the window's first picture
    std::vector<uint8_t> startScreen;  // the first that differed from it
    std::vector<uint8_t> latest;
    WatchedMoments seen;
};
