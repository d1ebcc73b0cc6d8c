#pragma once
// A platform without a window: an EGL context on Mesa's surfaceless platform with a pbuffer of
// the window's size. Tests and command-line tools run the program's own drawing code on it.
// Messages are recorded (and printed), never shown; input arrives through pendingMessages.

#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/platform.h"

struct RecordedMessage {
    std::string caption;
    std::string text;
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
    MessageOwner owner = MessageOwner::None;
};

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

class HeadlessPlatform : public Platform {
  public:
    HeadlessPlatform();
    ~HeadlessPlatform() override;

    // Creates the context with a width x height pbuffer and makes it current: the whole window
    // sequence in one call. False (with the reason in lastError) when EGL cannot give one.
    bool openContext(int width, int height);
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
    void showWindow() override;
    void swapBuffers() override;
    void clientSize(int& width, int& height) override;
    bool peekMessage(WindowMessage& message) override;
    void* getProcAddress(const char* name) override;
    void restrictExtensions(std::string& extensions) override;
    int restrictTextureUnits(int units) override;
    void getCursorPos(int& x, int& y) override;
    void setCursorPos(int x, int y) override;
    void showCursor(bool show) override;
    bool performanceFrequency(int64_t& ticksPerSecond) override;
    int64_t performanceCounter() override;
    uint32_t milliseconds() override;

    // What tests look at and steer.
    std::vector<RecordedMessage> messages;             // every box asked for, in order
    MessageAnswer questionAnswer = MessageAnswer::No;  // answer to Yes/No boxes
    std::deque<WindowMessage> pendingMessages;         // delivered by peekMessage
    DisplayModeResult displayModeResult = DisplayModeResult::BadMode;
    int cursorX = 0;
    int cursorY = 0;
    int cursorShowCount = 0;  // like the system's display counter: 0 visible, < 0 hidden
    int swapCount = 0;
    // Called after every swap: a test feeds the messages of the next frame from here.
    std::function<void()> onSwap;
    std::string lastError;
    // Test seams: steps that report failure (after doing nothing), extension names the probe
    // must not see, a cap on the texture units (0: none), an entry point that cannot be found.
    std::set<HeadlessStep> failingSteps;
    std::vector<std::string> hiddenExtensions;
    int textureUnitCap = 0;
    std::string refusedEntryPoint;
    // What the shell asked of the window system.
    int displayModeChanges = 0;
    int displayModeRestores = 0;
    int windowsCreated = 0;
    bool windowFullscreen = false;
    bool hasWindow() const { return windowExists; }
    // Clocks: the real monotonic clock unless manualClock; then the two values below.
    bool manualClock = false;
    bool hasPerformanceCounter = true;
    int64_t manualCounter = 0;  // ticks of 1 microsecond
    uint32_t manualMilliseconds = 0;

  protected:
    bool dialogsAllowed() const override { return true; }  // recorded, never shown
    MessageAnswer showDialog(const std::string& caption, const std::string& text,
                             MessageButtons buttons, MessageIcon icon, MessageOwner owner) override;

  private:
    bool fails(HeadlessStep step) const { return failingSteps.count(step) != 0; }

    struct Egl;
    Egl* egl;
    int windowWidth = 0;
    int windowHeight = 0;
    bool windowExists = false;
};
