#pragma once
// The window-system seam. The shell, the scene, the camera and the clocks reach the window,
// the rendering context, dialogs, the cursor and the clocks only through this interface, handed
// to them by whoever owns the platform (the entry point, a tool or a test), so the
// same code runs in a real SDL2 window and on a headless EGL context for tests and tools.
//
// The operations follow the steps of creating and releasing a window and its context one by one,
// so that each step can fail on its own and be reported with its own message.

#include <cstdint>
#include <string>

#include "platform/startup_moments.h"

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };
// Whether a box belongs to the main window or stands alone; only a hint for the dialog's parent.
enum class MessageOwner { None, Window };

// Result of asking for a full-screen display mode.
enum class DisplayModeResult { Successful, Restart, BadFlags, Failed, BadMode, OtherFailure };

// What the window system reports to the window procedure.
enum class WindowMessageType {
    Quit,      // the application was asked to end (the loop's quit message)
    Close,     // the window's close button
    Size,      // new client size in width/height
    Activate,  // minimized tells whether the window is now minimised
    KeyDown,   // virtualKey holds the mapped key code
    KeyUp,
    LeftButtonDown,
    LeftButtonUp,
    RightButtonDown,
    RightButtonUp,
    MouseWheel,  // wheelDelta in 1/120 notches, positive forward
    FocusLost,   // the keyboard focus went to another window; held keys are released
};

struct WindowMessage {
    WindowMessageType type = WindowMessageType::Quit;
    int virtualKey = 0;
    int width = 0;
    int height = 0;
    bool minimized = false;
    int wheelDelta = 0;
    int quitCode = 0;
};

// A rectangle on the screen in screen coordinates, top-left corner first.
struct ScreenArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The pixel format the shell asks for; filled once and reused by every window.
struct PixelFormatRequest {
    int colorBits = 16;
    int depthBits = 24;
    bool doubleBuffer = true;
};

class Platform {
  public:
    virtual ~Platform() = default;

    // Window system start and end (the window class of the original design).
    virtual bool registerWindowClass() = 0;
    virtual bool unregisterWindowClass() = 0;

    // Full-screen display mode of exactly width x height (and bits where reported).
    virtual DisplayModeResult changeDisplayMode(int width, int height, int bits) = 0;
    virtual void restoreDisplayMode() = 0;

    // Window with a client area of width x height at (0, 0).
    virtual bool createWindow(const std::string& title, int width, int height, bool fullscreen,
                              const PixelFormatRequest& format) = 0;
    virtual bool destroyWindow() = 0;
    virtual bool acquireDeviceContext() = 0;
    virtual bool releaseDeviceContext() = 0;
    virtual bool choosePixelFormat() = 0;
    virtual bool setPixelFormat() = 0;
    virtual bool createContext() = 0;
    virtual bool makeContextCurrent() = 0;
    virtual bool releaseCurrentContext() = 0;
    virtual bool deleteContext() = 0;
    virtual void showWindow() = 0;
    virtual void swapBuffers() = 0;
    virtual void clientSize(int& width, int& height) = 0;

    // Next pending message, translated for the window procedure; false when none is waiting.
    virtual bool peekMessage(WindowMessage& message) = 0;

    virtual void* getProcAddress(const char* name) = 0;

    // Test seam of the capability probe: a platform may pretend the driver lacks extensions
    // (removing names from the blank-separated list) or texture units. The real ones do neither.
    virtual void restrictExtensions(std::string& /*extensions*/) {}
    virtual int restrictTextureUnits(int units) { return units; }

    // Global cursor position in screen pixels, and its visibility.
    virtual void getCursorPos(int& x, int& y) = 0;
    virtual void setCursorPos(int x, int y) = 0;
    virtual void showCursor(bool show) = 0;
    // Where the window's client area is on the screen and how large, in screen coordinates
    // (width and height 0 while there is no window).
    virtual ScreenArea clientAreaOnScreen() = 0;
    // Whether the window has the input focus and is not minimised: only then is the pointer the
    // program's to hold and move.
    virtual bool hasInputFocus() = 0;

    // Clocks: a high-resolution counter (false when there is none) and a millisecond count.
    virtual bool performanceFrequency(int64_t& ticksPerSecond) = 0;
    virtual int64_t performanceCounter() = 0;
    virtual uint32_t milliseconds() = 0;

    // Shows a message box. The text always goes to standard error as well; with
    // LUMIVALE_NO_DIALOGS=1 nothing is shown and a Yes/No question takes LUMIVALE_ANSWER.
    MessageAnswer messageBox(const std::string& caption, const std::string& text,
                             MessageButtons buttons, MessageIcon icon, MessageOwner owner);

    // The start-up moments a launcher times (LUMIVALE_TIMESTAMPS=1), each told once.
    void markStartupMoment(StartupMoment moment) { moments.mark(moment); }

  protected:
    // False under LUMIVALE_NO_DIALOGS=1; a platform that never shows anything may always allow.
    virtual bool dialogsAllowed() const;
    // Shows the dialog for real (or records it); called only when dialogs are allowed.
    virtual MessageAnswer showDialog(const std::string& caption, const std::string& text,
                                     MessageButtons buttons, MessageIcon icon,
                                     MessageOwner owner) = 0;

  private:
    StartupMoments moments;
};
