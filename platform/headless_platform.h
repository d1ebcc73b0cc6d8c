#pragma once
// A platform without a window: an EGL context on Mesa's surfaceless platform with a pbuffer of
// the window's size. Tests and command-line tools run the program's own drawing code on it.
// Messages are recorded (and printed), never shown; no input ever arrives; the cursor is a
// position kept in memory and the clocks are the real monotonic clock.

#include <memory>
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

class HeadlessPlatform : public Platform {
  public:
    HeadlessPlatform();
    ~HeadlessPlatform() override;

    // Creates the context with a width x height pbuffer and makes it current: the whole window
    // sequence in one call. False (with the reason in lastError) when EGL cannot give one.
    bool openContext(int width, int height);
    void closeContext();
    // From now on the clocks start from zero, stand still between swaps and move by exactly
    // 1/framesPerSecond at each, so that every frame measures that long (a picture that shows
    // the frame rate, or moves with time, comes out the same on every run); 0 goes back to the
    // real clock.
    void useSteadyClock(int framesPerSecond);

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
    void getCursorPos(int& x, int& y) override;
    void setCursorPos(int x, int y) override;
    void showCursor(bool show) override;
    // The client area sits at (clientX, clientY) with the pbuffer's size; the focus is as
    // inputFocus says, so that tests can take it away.
    ScreenArea clientAreaOnScreen() override;
    bool hasInputFocus() override { return inputFocus; }
    bool performanceFrequency(int64_t& ticksPerSecond) override;
    int64_t performanceCounter() override;
    uint32_t milliseconds() override;

    std::vector<RecordedMessage> messages;             // every box asked for, in order
    MessageAnswer questionAnswer = MessageAnswer::No;  // answer to Yes/No boxes
    int cursorX = 0;
    int cursorY = 0;
    int cursorShowCount = 0;  // like the system's display counter: 0 visible, < 0 hidden
    int clientX = 0;
    int clientY = 0;
    bool inputFocus = true;
    int swapCount = 0;
    std::string lastError;
    bool hasWindow() const { return windowExists; }

  protected:
    bool dialogsAllowed() const override { return true; }  // recorded, never shown
    MessageAnswer showDialog(const std::string& caption, const std::string& text,
                             MessageButtons buttons, MessageIcon icon, MessageOwner owner) override;

  private:
    struct Egl;
    std::unique_ptr<Egl> egl;
    int windowWidth = 0;
    int windowHeight = 0;
    bool windowExists = false;
    int64_t steadyStep = 0;  // nanoseconds per swap; 0: the real clock
    int64_t steadyNow = 0;
};
