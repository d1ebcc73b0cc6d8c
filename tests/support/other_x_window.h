#pragma once
// A small window of another X client, for tests that give it the keyboard focus away from the
// demo: made with Xlib on the display, mapped at once, gone with the object.

#include <string>

struct _XDisplay;

class OtherXWindow {
  public:
    OtherXWindow() = default;
    ~OtherXWindow();
    OtherXWindow(const OtherXWindow&) = delete;
    OtherXWindow& operator=(const OtherXWindow&) = delete;

    // A width x height window at (x, y) on display (":N"); false with the reason in error.
    bool open(const std::string& display, int x, int y, int width, int height, std::string& error);
    unsigned long id() const { return window; }

  private:
    _XDisplay* connection = nullptr;
    unsigned long window = 0;
};
