#pragma once
// The demo in a real window: an Xvfb server on a free display, build/lumivale started in a
// temporary working directory with a chosen data/init.txt, keys and wheel clicks through
// xdotool, the window found by its title. Everything started here is stopped by process id
// when the fixture ends, also after a failed assertion.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "image/image.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

// Xvfb with one screen of width x height x 24; display() is ":N" once started.
class VirtualDisplay {
  public:
    VirtualDisplay() = default;
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    ::testing::AssertionResult start(int width, int height);
    void stop();
    const std::string& display() const { return name; }

  private:
    ChildProcess server;
    std::string name;
};

class RealWindowTest : public ::testing::Test {
  protected:
    static constexpr int screenWidth = 1024;
    static constexpr int screenHeight = 768;
    // The Xvfb screen SetUp starts; a fixture may ask for a larger one in its constructor.
    int xvfbWidth = screenWidth;
    int xvfbHeight = screenHeight;

    void SetUp() override;
    void TearDown() override;

    // Starts the demo as startDemo does, waits for its window and checks that the client area
    // is width x height.
    ::testing::AssertionResult startWindowed(const std::string& initText, int width, int height,
                                             unsigned long& window,
                                             const std::vector<std::string>& environment = {},
                                             const std::vector<std::string>& arguments = {});
    // How a test ends the demo with Escape: held until the demo has ended (and let go then),
    // or tapped once.
    enum class EscapePress { Held, Tapped };
    // Escape, then the demo ends within seconds with status 0.
    void expectEndsOnEscape(EscapePress press = EscapePress::Held, double seconds = 60.0);

    // Starts the demo with data/init.txt holding initText, dialogs off, and the extra
    // environment entries ("LUMIVALE_ANSWER=yes"). The rest of data/ links the generated assets.
    ::testing::AssertionResult startDemo(const std::string& initText,
                                         const std::vector<std::string>& environment = {},
                                         const std::vector<std::string>& arguments = {});
    // build/lumivale with arguments as a user starts it in folder: no data/ is made there, and
    // the display and dialogs are as for startDemo.
    ::testing::AssertionResult startDemoIn(const std::string& folder,
                                           const std::vector<std::string>& arguments);
    // The same without any display (DISPLAY and WAYLAND_DISPLAY removed).
    ::testing::AssertionResult startDemoWithoutDisplay(const std::string& initText);

    // Waits for a visible window titled "Lumivale", gives it the keyboard focus and waits for
    // the demo's first frame in it.
    ::testing::AssertionResult waitForWindow(unsigned long& window, double seconds = 60.0);
    // Waits until the window with this id is gone and another one titled "Lumivale" is shown.
    ::testing::AssertionResult waitForNewWindow(unsigned long previous, unsigned long& window,
                                                double seconds = 60.0);
    ::testing::AssertionResult clientSize(unsigned long window, int& width, int& height);

    // xdotool key names ("Escape", "F1", "w", "ctrl+l"). The demo looks at its key table once
    // per frame and keeps a tapped key down until a frame has seen it, so a tap quicker than a
    // frame still counts, once; but two taps of one key between the same two frames count as
    // one, and keys tapped together are taken in the frame's order, not the taps'. A test taps
    // and waits for the effect (tapUntilChanged, a screenshot, a line on standard error) before
    // the next tap. key() holds the key for holdSeconds, for what acts while a key is held (M
    // grows the ambient term); keyDown holds it until keyUp. Keys do not auto-repeat.
    ::testing::AssertionResult key(const std::string& name, double holdSeconds = 0.4);
    ::testing::AssertionResult keyDown(const std::string& name);
    ::testing::AssertionResult keyUp(const std::string& name);
    // A real tap: `xdotool key`, pressed and let go about 12 ms apart, quicker than a frame.
    ::testing::AssertionResult keyTap(const std::string& name);
    // One xdotool run of several key commands ({"key", "l", "keyup", "Control_L"}): its
    // events arrive within a few milliseconds, between the same two frames.
    ::testing::AssertionResult keyCommands(const std::vector<std::string>& commands);
    // The window made width x height, as a user drags its border.
    ::testing::AssertionResult resizeWindow(unsigned long window, int width, int height);
    // Wheel clicks: positive notches forward (button 4), negative backward (button 5).
    ::testing::AssertionResult wheel(int notches);
    // The pointer to screen position (x, y); buttons 1 left, 2 middle, 3 right.
    ::testing::AssertionResult mouseMove(int x, int y);
    // Where the pointer is on the screen.
    ::testing::AssertionResult mouseLocation(int& x, int& y);
    // The window's top-left corner to screen position (x, y), as a user drags its title bar.
    ::testing::AssertionResult moveWindow(unsigned long window, int x, int y);
    // The keyboard focus to a window (the demo's or another client's).
    ::testing::AssertionResult focusWindow(unsigned long window);
    ::testing::AssertionResult mouseDown(int button);
    ::testing::AssertionResult mouseUp(int button);
    // The window manager's close request (WM_DELETE_WINDOW), as a title-bar close button sends.
    ::testing::AssertionResult closeWindow(unsigned long window);
    // The window's picture as a file ImageMagick writes (the format follows the name).
    ::testing::AssertionResult capture(unsigned long window, const std::string& path);
    // The window of width x height as ImageMagick captures it: 8-bit RGB, top row first; empty,
    // with a test failure, when the capture fails or is of another size.
    std::vector<uint8_t> windowRgb(unsigned long window, int width, int height);
    // The rows of a window height pixels high that the frame-rate figure takes: the first of
    // the text plane's 30 rows and the one below it. The figure changes from frame to frame; the
    // rows below it change only when what is shown does.
    static int frameRateRows(int height) { return height / 30 + 1; }
    // An RGB picture of width x height, top row first, without those rows.
    static std::vector<uint8_t> belowFrameRate(std::vector<uint8_t> rgb, int width, int height);
    // windowRgb below the frame-rate figure.
    std::vector<uint8_t> windowBelowFrameRate(unsigned long window, int width, int height);
    // The window below the frame-rate figure once two captures in a row agree and satisfy
    // wanted: a slow frame may still show the previous state. Empty when that does not happen
    // within seconds.
    std::vector<uint8_t> steadyWindow(
        unsigned long window, int width, int height,
        const std::function<bool(const std::vector<uint8_t>&)>& wanted, double seconds = 20.0);
    // The window steady, a tap of the key, and then the window once it is steady again and
    // differs from before below the frame-rate figure; empty, with a test failure, when it
    // does not change within seconds. The next tap of the same key then lands in a later frame.
    std::vector<uint8_t> tapUntilChanged(unsigned long window, int width, int height,
                                         const std::string& name, double seconds = 20.0);

    // Waits until the demo has written the whole BMP file name in its working directory (F12
    // writes screenNNN.bmp there).
    ::testing::AssertionResult waitForScreenshot(const std::string& name, double seconds = 60.0);
    // F12 held until the demo has written the whole file name, then the file's bytes; empty,
    // with a test failure naming what the demo wrote, when it did not within seconds.
    std::vector<uint8_t> screenshotBytes(const std::string& name, double seconds);
    // A tap of F12 and the screenshot it writes, read with the program's own reader; empty,
    // with a test failure, when the demo wrote no whole file within 50 s.
    Image tappedScreenshot(const std::string& name);

    // Waits for the demo to end and gives its exit status.
    ::testing::AssertionResult waitForExit(int& status, double seconds = 60.0);
    // What the demo wrote to standard error so far, without its start-up timestamps.
    std::string demoErrors() const;
    // What the demo wrote to standard output so far.
    std::string demoOutput() const;
    // The demo's working directory (screenshots land there).
    const std::string& workDir() const { return work->path(); }

    VirtualDisplay xvfb;
    ChildProcess demo;
    // The program started, in the build folder: the demo, or a test build of it.
    std::string demoProgram = "lumivale";

  private:
    ::testing::AssertionResult launch(const std::string& initText, ChildProcess::Options options,
                                      const std::vector<std::string>& arguments = {});
    ChildProcess::Options displayOptions(const std::vector<std::string>& environment) const;
    ::testing::AssertionResult xdotool(const std::vector<std::string>& args, std::string& output);
    std::vector<unsigned long> visibleWindows();
    std::string rawDemoErrors() const;

    std::unique_ptr<TempDir> work;
};
