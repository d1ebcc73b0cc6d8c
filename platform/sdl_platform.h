#pragma once
// The real window: SDL2 with a legacy OpenGL context of any version (the demo needs GL 1.x and
// three extensions), SDL's message boxes, cursor and counters. The entry point installs one.

#include <SDL2/SDL.h>

#include "platform/platform.h"

class SdlPlatform : public Platform {
  public:
    SdlPlatform() = default;
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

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
    ScreenArea clientAreaOnScreen() override;
    bool hasInputFocus() override;
    bool performanceFrequency(int64_t& ticksPerSecond) override;
    int64_t performanceCounter() override;
    uint32_t milliseconds() override;

  protected:
    MessageAnswer showDialog(const std::string& caption, const std::string& text,
                             MessageButtons buttons, MessageIcon icon, MessageOwner owner) override;

  private:
    bool videoStarted = false;
    // The full-screen mode found by changeDisplayMode, used by the next createWindow.
    bool haveFullscreenMode = false;
    SDL_DisplayMode fullscreenMode{};
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // Like the system's cursor display counter: visible while it is 0 or more.
    int cursorCounter = 0;
    // Where the window system cannot move the pointer (Wayland), the cursor is kept here and
    // moved by the relative motion the window reports.
    bool warpUnsupported = false;
    int virtualCursorX = 0;
    int virtualCursorY = 0;
};
