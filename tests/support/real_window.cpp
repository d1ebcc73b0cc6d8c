/*
 * Runs the demo against a private X server and lets a test drive and observe it from outside, as a
 * user would. SetUp makes the temporary folder and the server; launch then starts the demo with
 * its output sent to files in that folder, which the waits poll for progress and quote in their
 * failures. Input goes through short xdotool runs, pictures come from ImageMagick's import, and
 * both are pointed at the server by DISPLAY. A test starts the demo, waits for its window to get
 * an id, and hands that id to the calls that size, capture or close it. Input should follow
 * waitForWindow, which returns once the window has the focus and a first frame is drawn.
 */
#include "tests/support/real_window.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <sstream>
#include <thread>

#include "tests/support/wait_until.h"
#include "tools/common/child_launch.h"

namespace {
// demoErrors drops the lines that begin with this.
constexpr const char* timestampPrefix = "lumivale-timestamp: ";
// It begins with timestampPrefix, so demoErrors removes this line too; a search for it has to read
// rawDemoErrors.
constexpr const char* firstFrameLine = "lumivale-timestamp: first-frame ";
}  // namespace

// After a normal test this is the second stop, since TearDown has already called it; it matters
// for a display used on its own.
VirtualDisplay::~VirtualDisplay() {
    stop();
}

::testing::AssertionResult VirtualDisplay::start(int width, int height) {
    int pipeFds[2];
    // Close-on-exec keeps both ends out of other programs started meanwhile. The write end is the
    // exception: Xvfb is given its number on the command line, so keepFd names it.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        return ::testing::AssertionFailure() << "no pipe for Xvfb's display number";
    }
    ChildProcess::Options options;
    options.keepFd = pipeFds[1];
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const bool started = server.start({"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen",
                                       "0", screen, "-nolisten", "tcp", "-noreset"},
                                      options);
    // Xvfb now has its own copy of the write end. With ours still open, the read end would never
    // report end of file if Xvfb died before writing its number.
    close(pipeFds[1]);
    std::string number;
    // A failed start skips the wait of up to 15 s. Both pipe ends are closed before any of the
    // returns below, so no path leaks one.
    const bool ready = started && readDisplayNumber(pipeFds[0], number, 15.0);
    close(pipeFds[0]);
    if (!started) {
        return ::testing::AssertionFailure()
               << "Xvfb does not start: " << server.error() << " (package xvfb)";
    }
    if (!ready) {
        server.stop();
        return ::testing::AssertionFailure() << "Xvfb gave no display number within 15 s";
    }
    // The number 99 becomes ":99", the form DISPLAY and XOpenDisplay take.
    name = ":" + number;
    // A key held while a test waits for its effect must not repeat: a repeated F1 would
    // rebuild the window a second time.
    if (Display* display = XOpenDisplay(name.c_str())) {
        XAutoRepeatOff(display);
        // Closing also sends the queued request. This may be the server's only client so far, and
        // -noreset keeps the server from resetting when it leaves, so the setting lasts for the
        // demo.
        XCloseDisplay(display);
    }
    return ::testing::AssertionSuccess();
}

void VirtualDisplay::stop() {
    server.stop();
    // display() is empty again, so a stopped server's name is not handed out.
    name.clear();
}

void RealWindowTest::SetUp() {
    // The folder comes first, so that it exists for TearDown even when the server fails to start:
    // googletest still calls TearDown after a fatal failure in SetUp.
    work = std::make_unique<TempDir>();
    ASSERT_TRUE(xvfb.start(xvfbWidth, xvfbHeight));
}

void RealWindowTest::TearDown() {
    // The demo goes before its server. The other way round it would lose its display while
    // running, and could write errors about that into the file printed below.
    demo.stop();
    xvfb.stop();
    // The demo has stopped, so its error file is complete. The raw text is printed, timestamps
    // included, as they show how far the start-up got.
    if (HasFailure() && work) {
        std::fprintf(stderr, "--- standard error of the demo ---\n%s---\n",
                     rawDemoErrors().c_str());
    }
}

::testing::AssertionResult RealWindowTest::launch(const std::string& initText,
                                                  ChildProcess::Options options,
                                                  const std::vector<std::string>& arguments) {
    const std::string program = std::string(LUMIVALE_BUILD_DIR) + "/" + demoProgram;
    if (access(program.c_str(), X_OK) != 0) {
        return ::testing::AssertionFailure() << program << " is not built";
    }
    // An empty working directory asks for the temporary folder with its own data/. When the caller
    // names a folder, initText is not used and nothing is written there.
    if (options.workingDirectory.empty()) {
        linkGeneratedData(*work);
        work->write("data/init.txt", initText);
        options.workingDirectory = work->path();
    }
    // The output files stay in the temporary folder even when the demo runs elsewhere, because
    // demoErrors and demoOutput read them from there.
    options.errorFile = work->path() + "/stderr.txt";
    options.outputFile = work->path() + "/stdout.txt";
    options.setEnv.push_back("LUMIVALE_NO_DIALOGS=1");
    // The moments tell waitForWindow when the first frame is drawn; demoErrors leaves them out.
    options.setEnv.push_back("LUMIVALE_TIMESTAMPS=1");
    // The program's own path is argv[0]; the caller's arguments follow it.
    std::vector<std::string> argv = {program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    if (!demo.start(argv, options)) {
        return ::testing::AssertionFailure() << demo.error();
    }
    return ::testing::AssertionSuccess();
}

ChildProcess::Options RealWindowTest::displayOptions(
    const std::vector<std::string>& environment) const {
    ChildProcess::Options options;
    options.setEnv = {"DISPLAY=" + xvfb.display()};
    options.setEnv.insert(options.setEnv.end(), environment.begin(), environment.end());
    // Left in place, these inherited settings could send SDL to the desktop the tests are run
    // from, or to another video driver, instead of to Xvfb.
    options.unsetEnv = {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    return options;
}

::testing::AssertionResult RealWindowTest::startDemo(const std::string& initText,
                                                     const std::vector<std::string>& environment,
                                                     const std::vector<std::string>& arguments) {
    return launch(initText, displayOptions(environment), arguments);
}

::testing::AssertionResult RealWindowTest::startDemoIn(const std::string& folder,
                                                       const std::vector<std::string>& arguments) {
    ChildProcess::Options options = displayOptions({});
    options.workingDirectory = folder;
    // The init text is empty because launch ignores it once a working directory is set.
    return launch("", options, arguments);
}

::testing::AssertionResult RealWindowTest::startDemoWithoutDisplay(const std::string& initText) {
    ChildProcess::Options options;
    // DISPLAY is removed as well here, so the demo cannot fall back on the display of whoever runs
    // the tests.
    options.unsetEnv = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    return launch(initText, options);
}

::testing::AssertionResult RealWindowTest::startWindowed(
    const std::string& initText, int width, int height, unsigned long& window,
    const std::vector<std::string>& environment, const std::vector<std::string>& arguments) {
    ::testing::AssertionResult started = startDemo(initText, environment, arguments);
    if (!started) {
        return started;
    }
    ::testing::AssertionResult shown = waitForWindow(window);
    if (!shown) {
        return shown;
    }
    int shownWidth = 0;
    int shownHeight = 0;
    ::testing::AssertionResult sized = clientSize(window, shownWidth, shownHeight);
    if (!sized) {
        return sized;
    }
    // window is already set at this point, so a caller may still capture or close it after a size
    // mismatch.
    if (shownWidth != width || shownHeight != height) {
        return ::testing::AssertionFailure() << "the window is " << shownWidth << " x "
                                             << shownHeight << ", not " << width << " x " << height;
    }
    return ::testing::AssertionSuccess();
}

void RealWindowTest::expectEndsOnEscape(EscapePress press, double seconds) {
    ASSERT_TRUE(press == EscapePress::Held ? keyDown("Escape") : keyTap("Escape"));
    int status = -1;
    // The result is kept rather than asserted at once, so that a held Escape is let go even when
    // the demo does not end in time.
    const ::testing::AssertionResult ended = waitForExit(status, seconds);
    if (press == EscapePress::Held) {
        EXPECT_TRUE(keyUp("Escape"));
    }
    ASSERT_TRUE(ended);
    EXPECT_EQ(status, 0) << demoErrors();
}

::testing::AssertionResult RealWindowTest::xdotool(const std::vector<std::string>& args,
                                                   std::string& output) {
    std::vector<std::string> argv = {"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    // DISPLAY is set for each run, so the test process's own environment stays as it was.
    const int status = runToEnd(argv, {"DISPLAY=" + xvfb.display()}, output);
    if (status != 0) {
        std::string joined;
        for (const std::string& arg : argv) {
            joined += arg + " ";
        }
        return ::testing::AssertionFailure() << joined << "ended with status " << status;
    }
    return ::testing::AssertionSuccess();
}

std::vector<unsigned long> RealWindowTest::visibleWindows() {
    std::string output;
    std::vector<unsigned long> windows;
    // The name is a regular expression; the anchors keep out windows whose title merely contains
    // the word. A failed run counts as no windows, which lets the callers simply poll again.
    if (xdotool({"search", "--onlyvisible", "--name", "^Lumivale$"}, output)) {
        std::istringstream lines(output);
        unsigned long id = 0;
        while (lines >> id) {
            windows.push_back(id);
        }
    }
    return windows;
}

::testing::AssertionResult RealWindowTest::waitForNewWindow(unsigned long previous,
                                                            unsigned long& window, double seconds) {
    bool ended = false;
    unsigned long found = 0;
    waitUntil(
        [&] {
            // Checked before each search, so that a demo that dies at start-up is reported at once
            // with its status instead of after the whole timeout.
            ended = !demo.running();
            if (ended) {
                return true;
            }
            for (unsigned long id : visibleWindows()) {
                // The old window may still be visible while the demo rebuilds it, so its id is
                // passed over. With previous 0 the first window found is taken, since 0 is no
                // window's id.
                if (id != previous) {
                    found = id;
                    return true;
                }
            }
            return false;
        },
        seconds, 0.1);
    if (ended) {
        return ::testing::AssertionFailure()
               << "the demo ended with status " << demo.status() << " before its window "
               << "appeared; it wrote:\n"
               << demoErrors();
    }
    if (found != 0) {
        window = found;
        std::string ignored;
        // Keys sent by xdotool go to the window with the focus, so it must be given before the
        // first key.
        return xdotool({"windowfocus", std::to_string(found)}, ignored);
    }
    return ::testing::AssertionFailure()
           << "no window titled \"Lumivale\" within " << seconds << " s; the demo wrote:\n"
           << demoErrors();
}

// The window shows before the scene is built, and the build takes no events: keys sent then
// would all arrive between the same two frames, where two taps of one key count as one.
::testing::AssertionResult RealWindowTest::waitForWindow(unsigned long& window, double seconds) {
    ::testing::AssertionResult shown = waitForNewWindow(0, window, seconds);
    if (!shown) {
        return shown;
    }
    bool ended = false;
    // This wait has its own full allowance: with the default 60 s, the window and the first frame
    // together may take about 120 s. The line stays in the file, so a later call in the same run
    // passes this step at once.
    const bool drawn = waitUntil(
        [&] {
            ended = !demo.running();
            return ended || rawDemoErrors().find(firstFrameLine) != std::string::npos;
        },
        seconds, 0.05);
    // An ended demo is a failure even if it had drawn its first frame.
    if (ended || !drawn) {
        return ::testing::AssertionFailure()
               << (ended ? "the demo ended with status " + std::to_string(demo.status())
                         : "no first frame within " + std::to_string(seconds) + " s")
               << " after its window appeared; it wrote:\n"
               << demoErrors();
    }
    return shown;
}

::testing::AssertionResult RealWindowTest::clientSize(unsigned long window, int& width,
                                                      int& height) {
    std::string output;
    ::testing::AssertionResult ran = xdotool({"getwindowgeometry", std::to_string(window)}, output);
    if (!ran) {
        return ran;
    }
    // Other lines come before the geometry, so the scan starts at its label: "Geometry: 1024x768"
    // gives 1024 and 768.
    const size_t at = output.find("Geometry:");
    if (at == std::string::npos ||
        std::sscanf(output.c_str() + at, "Geometry: %dx%d", &width, &height) != 2) {
        return ::testing::AssertionFailure() << "no geometry in: " << output;
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult RealWindowTest::key(const std::string& name, double holdSeconds) {
    ::testing::AssertionResult pressed = keyDown(name);
    if (!pressed) {
        return pressed;
    }
    // The key is down for at least holdSeconds; the time the two xdotool runs take comes on top.
    std::this_thread::sleep_for(std::chrono::duration<double>(holdSeconds));
    return keyUp(name);
}

::testing::AssertionResult RealWindowTest::keyDown(const std::string& name) {
    std::string ignored;
    return xdotool({"keydown", name}, ignored);
}

::testing::AssertionResult RealWindowTest::keyUp(const std::string& name) {
    std::string ignored;
    return xdotool({"keyup", name}, ignored);
}

::testing::AssertionResult RealWindowTest::keyTap(const std::string& name) {
    std::string ignored;
    return xdotool({"key", name}, ignored);
}

::testing::AssertionResult RealWindowTest::keyCommands(const std::vector<std::string>& commands) {
    std::string ignored;
    // The words go to xdotool as one command line, which it works through in order without a new
    // process between the commands.
    return xdotool(commands, ignored);
}

::testing::AssertionResult RealWindowTest::resizeWindow(unsigned long window, int width,
                                                        int height) {
    std::string ignored;
    // With --sync xdotool returns only after the size has changed, so a capture that follows is
    // not taken at the old size.
    return xdotool({"windowsize", "--sync", std::to_string(window), std::to_string(width),
                    std::to_string(height)},
                   ignored);
}

::testing::AssertionResult RealWindowTest::wheel(int notches) {
    std::string ignored;
    // X has no wheel event of its own; each notch is a click of button 4 or 5. So wheel(-3) clicks
    // button 5 three times, 50 ms apart.
    const std::string button = notches > 0 ? "4" : "5";
    const int clicks = notches > 0 ? notches : -notches;
    return xdotool({"click", "--repeat", std::to_string(clicks), "--delay", "50", button}, ignored);
}

::testing::AssertionResult RealWindowTest::mouseMove(int x, int y) {
    std::string ignored;
    return xdotool({"mousemove", std::to_string(x), std::to_string(y)}, ignored);
}

::testing::AssertionResult RealWindowTest::mouseLocation(int& x, int& y) {
    std::string output;
    ::testing::AssertionResult ran = xdotool({"getmouselocation"}, output);
    if (!ran) {
        return ran;
    }
    // The output begins like "x:512 y:384 screen:0"; what follows the two numbers is not read.
    if (std::sscanf(output.c_str(), "x:%d y:%d", &x, &y) != 2) {
        return ::testing::AssertionFailure() << "no pointer location in: " << output;
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult RealWindowTest::moveWindow(unsigned long window, int x, int y) {
    std::string ignored;
    return xdotool(
        {"windowmove", "--sync", std::to_string(window), std::to_string(x), std::to_string(y)},
        ignored);
}

::testing::AssertionResult RealWindowTest::focusWindow(unsigned long window) {
    std::string ignored;
    return xdotool({"windowfocus", "--sync", std::to_string(window)}, ignored);
}

::testing::AssertionResult RealWindowTest::mouseDown(int button) {
    std::string ignored;
    // The button stays down until mouseUp, so a drag is mouseDown, mouseMove, mouseUp.
    return xdotool({"mousedown", std::to_string(button)}, ignored);
}

::testing::AssertionResult RealWindowTest::mouseUp(int button) {
    std::string ignored;
    return xdotool({"mouseup", std::to_string(button)}, ignored);
}

::testing::AssertionResult RealWindowTest::closeWindow(unsigned long window) {
    Display* display = XOpenDisplay(xvfb.display().c_str());
    if (!display) {
        return ::testing::AssertionFailure() << "cannot open display " << xvfb.display();
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    // Format 32 says the data is read as the long values in data.l: the protocol's atom first,
    // then a timestamp.
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window, whatever events that client has selected.
    const Status sent = XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    XCloseDisplay(display);
    if (!sent) {
        return ::testing::AssertionFailure() << "the close request did not reach the window";
    }
    // Success means that the request was sent, not that the demo has ended; waitForExit tells
    // that.
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult RealWindowTest::capture(unsigned long window, const std::string& path) {
    std::string ignored;
    const int status = runToEnd({"import", "-window", std::to_string(window), path},
                                {"DISPLAY=" + xvfb.display()}, ignored);
    if (status != 0) {
        return ::testing::AssertionFailure()
               << "ImageMagick's import could not capture the window (status " << status << ")";
    }
    return ::testing::AssertionSuccess();
}

std::vector<uint8_t> RealWindowTest::windowRgb(unsigned long window, int width, int height) {
    // Each capture overwrites the same file, so only the latest one is on disk.
    const std::string path = workDir() + "/window.rgb";
    std::string ignored;
    const int status =
        runToEnd({"import", "-window", std::to_string(window), "-depth", "8", "rgb:" + path},
                 {"DISPLAY=" + xvfb.display()}, ignored);
    if (status != 0) {
        ADD_FAILURE() << "ImageMagick's import could not capture the window (status " << status
                      << ")";
        return {};
    }
    const std::string bytes = readWholeFile(path);
    if (bytes.size() != static_cast<size_t>(width) * height * 3) {
        ADD_FAILURE() << "a capture of " << bytes.size() << " bytes, not " << width << " x "
                      << height << " x 3";
        return {};
    }
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

std::vector<uint8_t> RealWindowTest::belowFrameRate(std::vector<uint8_t> rgb, int width,
                                                    int height) {
    // For a window 1024 x 768, frameRateRows gives 768 / 30 + 1 = 26 rows, so 26 x 1024 x 3 =
    // 79,872 bytes go.
    const size_t skipped = static_cast<size_t>(frameRateRows(height)) * width * 3;
    // The limit keeps the erase inside the picture; an empty one, from a failed capture, stays
    // empty.
    rgb.erase(rgb.begin(), rgb.begin() + static_cast<long>(std::min(skipped, rgb.size())));
    return rgb;
}

std::vector<uint8_t> RealWindowTest::windowBelowFrameRate(unsigned long window, int width,
                                                          int height) {
    return belowFrameRate(windowRgb(window, width, height), width, height);
}

std::vector<uint8_t> RealWindowTest::steadyWindow(
    unsigned long window, int width, int height,
    const std::function<bool(const std::vector<uint8_t>&)>& wanted, double seconds) {
    std::vector<uint8_t> last;
    std::vector<uint8_t> steady;
    waitUntil(
        [&] {
            const std::vector<uint8_t> now = windowBelowFrameRate(window, width, height);
            // last starts empty, so at least two captures are taken. An empty capture never counts
            // as steady, and a failed one has already failed the test in windowRgb.
            if (!now.empty() && now == last && wanted(now)) {
                steady = now;
            }
            last = now;
            return !steady.empty();
        },
        seconds, 0.1);
    return steady;
}

std::vector<uint8_t> RealWindowTest::tapUntilChanged(unsigned long window, int width, int height,
                                                     const std::string& name, double seconds) {
    // Any picture will do here, as long as it holds still; otherwise a change already under way
    // could be taken for the effect of the tap.
    const std::vector<uint8_t> before = steadyWindow(
        window, width, height, [](const std::vector<uint8_t>&) { return true; }, seconds);
    if (before.empty()) {
        ADD_FAILURE() << "the window does not hold still before the tap of " << name;
        return {};
    }
    EXPECT_TRUE(keyTap(name));
    // The wait before the tap and this one each have the full seconds, so a call may take twice
    // that.
    const std::vector<uint8_t> after = steadyWindow(
        window, width, height, [&](const std::vector<uint8_t>& now) { return now != before; },
        seconds);
    if (after.empty()) {
        ADD_FAILURE() << "the window did not change after a tap of " << name;
    }
    return after;
}

::testing::AssertionResult RealWindowTest::waitForExit(int& status, double seconds) {
    if (!demo.wait(seconds)) {
        return ::testing::AssertionFailure()
               << "the demo still runs after " << seconds << " s; it wrote:\n"
               << demoErrors();
    }
    // status is written only when the demo has ended; after a timeout the caller's value is
    // unchanged.
    status = demo.status();
    return ::testing::AssertionSuccess();
}

namespace {
// A BMP is whole once the file is as long as its header says; the demo may still be writing
// it when it first appears.
bool wholeBmp(const std::string& path) {
    const std::string bytes = readWholeFile(path);
    // 54 bytes are the 14 of the file header and the 40 of the usual info header. Checking the
    // length first also keeps the reads of bytes 0 to 5 inside the string.
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') {
        return false;
    }
    uint32_t declared = 0;
    for (int i = 3; i >= 0; --i) {
        // Bytes 2 to 5 hold the file size, lowest byte first, so the loop runs from the highest
        // down. For 36 30 00 00 (hexadecimal) it builds 0x3036, which is 12342. The cast matters
        // where char is signed: a byte of 0x80 or more would otherwise fill the upper bits with
        // ones.
        declared = declared << 8 | static_cast<uint8_t>(bytes[2 + i]);
    }
    return bytes.size() == declared;
}
}  // namespace

::testing::AssertionResult RealWindowTest::waitForScreenshot(const std::string& name,
                                                             double seconds) {
    // A whole file of this name left from an earlier screenshot satisfies the wait at once, so
    // each shot needs its own name.
    if (!waitUntil([&] { return wholeBmp(workDir() + "/" + name); }, seconds)) {
        return ::testing::AssertionFailure()
               << "no whole " << name << " within " << seconds << " s; the demo wrote:\n"
               << demoErrors();
    }
    return ::testing::AssertionSuccess();
}

std::vector<uint8_t> RealWindowTest::screenshotBytes(const std::string& name, double seconds) {
    EXPECT_TRUE(keyDown("F12"));
    const ::testing::AssertionResult written = waitForScreenshot(name, seconds);
    // Let go before the result is looked at, so that F12 does not stay down for the rest of the
    // test after a timeout.
    EXPECT_TRUE(keyUp("F12"));
    if (!written) {
        ADD_FAILURE() << written.message();
        return {};
    }
    const std::string bytes = readWholeFile(workDir() + "/" + name);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

Image RealWindowTest::tappedScreenshot(const std::string& name) {
    EXPECT_TRUE(keyTap("F12"));
    const ::testing::AssertionResult written = waitForScreenshot(name, 50.0);
    if (!written) {
        ADD_FAILURE() << "a tap of F12 wrote no " << name << ": " << written.message();
        return Image();
    }
    // Read only after the wait has seen the whole file, so the reader does not meet a half-written
    // picture.
    return readImageFile(workDir() + "/" + name);
}

std::string RealWindowTest::rawDemoErrors() const {
    // work is null until SetUp has run; the text is then empty. The file is read afresh on each
    // call, so polling sees what the demo has added.
    return work ? readWholeFile(work->path() + "/stderr.txt") : std::string();
}

std::string RealWindowTest::demoErrors() const {
    std::istringstream lines(rawDemoErrors());
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
        // rfind with position 0 looks only at the start of the line, so a message that mentions
        // the prefix further on is kept.
        if (line.rfind(timestampPrefix, 0) != 0) {
            kept += line + "\n";
        }
    }
    return kept;
}

std::string RealWindowTest::demoOutput() const {
    // Unlike demoErrors, this leaves nothing out.
    return work ? readWholeFile(work->path() + "/stdout.txt") : std::string();
}
