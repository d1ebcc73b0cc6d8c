#pragma once
// The headless platform with the handles a test needs: window and context steps that fail on
// request, extensions and texture units the probe must not see, an entry point that cannot be
// found, scripted window messages, a hook after every swap, display-mode answers, a clock the
// test sets by hand, and a watch on every context it makes current that fails the test on any
// GL error.

#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/headless_platform.h"
#include "tests/support/gl_error_watch.h"

// The window and context steps, by name, for tests that make one of them fail.
enum class HeadlessStep {
    RegisterWindowClass,
    UnregisterWindowClass,
    CreateWindow,
    DestroyWindow,
    AcquireDeviceContext,
    ReleaseDeviceContext,
    ChoosePixelFormat,
    SetPixelFormat,
    CreateContext,
    MakeContextCurrent,
    ReleaseCurrentContext,
    DeleteContext,
};

class TestPlatform : public HeadlessPlatform {
  public:
    ~TestPlatform() override;
    // Tearing down must really release, whatever a test asked for.
    void closeContext();

    bool registerWindowClass() override;
    bool unregisterWindowClass() override;
    DisplayModeResult changeDisplayMode(int width, int height, int bits) override;
    void restoreDisplayMode() override;
    bool createWindow(const std::string& title, int width, int height, bool fullscreen,
                      const PixelFormatRequest& format) override;
    bool destroyWindow() override;
    bool acquireDeviceContext() override;
    bool releaseDeviceContext() override;
    bool choosePixelFormat() override;
    bool setPixelFormat() override;
    bool createContext() override;
    bool makeContextCurrent() override;
    bool releaseCurrentContext() override;
    bool deleteContext() override;
    void swapBuffers() override;
    bool peekMessage(WindowMessage& message) override;
    void* getProcAddress(const char* name) override;
    void restrictExtensions(std::string& extensions) override;
    int restrictTextureUnits(int units) override;
    bool performanceFrequency(int64_t& ticksPerSecond) override;
    int64_t performanceCounter() override;
    uint32_t milliseconds() override;

    std::deque<WindowMessage> pendingMessages;  // delivered by peekMessage
    // Called after every swap: a test feeds the messages of the next frame from here.
    std::function<void()> onSwap;
    // Steps that report failure (after doing nothing), extension names the probe must not see,
    // a cap on the texture units (0: none), an entry point that cannot be found.
    std::set<HeadlessStep> failingSteps;
    std::vector<std::string> hiddenExtensions;
    int textureUnitCap = 0;
    std::string refusedEntryPoint;
    // Installed on every context made current here: any GL error fails the test.
    GlErrorWatch glErrors;
    // What the shell asked of the window system, and the answer to a full-screen request.
    DisplayModeResult displayModeResult = DisplayModeResult::BadMode;
    int displayModeChanges = 0;
    int displayModeRestores = 0;
    int windowsCreated = 0;
    bool windowFullscreen = false;
    // Clocks: the real monotonic clock unless manualClock; then the two values below.
    bool manualClock = false;
    bool hasPerformanceCounter = true;
    int64_t manualCounter = 0;  // ticks of 1 microsecond
    uint32_t manualMilliseconds = 0;

  private:
    bool fails(HeadlessStep step) const { return failingSteps.count(step) != 0; }
};
