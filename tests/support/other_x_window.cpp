/*
 * Opens a separate X connection and maps a plain window on it. The destructor copes with a failed
 * open, where the connection is still null, and destroys the window before closing the connection
 * it belongs to.
 */
#include "tests/support/other_x_window.h"

#include <X11/Xlib.h>

OtherXWindow::~OtherXWindow() {
    if (connection != nullptr) {
        if (window != 0) {
            XDestroyWindow(connection, window);
        }
        XCloseDisplay(connection);
    }
}

bool OtherXWindow::open(const std::string& display, int x, int y, int width, int height,
                        std::string& error) {
    connection = XOpenDisplay(display.c_str());
    if (connection == nullptr) {
        error = "cannot open display " + display;
        return false;
    }
    const int screen = DefaultScreen(connection);
    window = XCreateSimpleWindow(connection, RootWindow(connection, screen), x, y,
                                 static_cast<unsigned>(width), static_cast<unsigned>(height), 0,
                                 BlackPixel(connection, screen), WhitePixel(connection, screen));
    XStoreName(connection, window, "another client");
    XMapWindow(connection, window);
    // Waits until the server has handled the requests, so the window exists for other clients when
    // open returns.
    XSync(connection, False);
    return true;
}
