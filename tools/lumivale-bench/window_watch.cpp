/*
 * Watches another process's window through X and notes when its picture changes. After open,
 * follow names the process and clears what was seen, and step is then called again and again: it
 * first looks for the window, then compares each picture with the ones kept. The times are those
 * of the step that saw the change, so they are only as fine as the steps are frequent.
 */
#include "tools/lumivale-bench/window_watch.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>

#include "tools/lumivale-bench/bench_figures.h"

namespace {
// A window that goes away between two requests is no failure of the watch: the next step
// simply finds nothing. Xlib's default handler would end the process instead.
int ignoreXError(Display*, XErrorEvent*) {
    return 0;
}

// The process that made the window, by the property SDL sets on every window it makes.
bool belongsTo(Display* display, Window window, Atom pidAtom, pid_t process) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type,
                                          &format, &count, &after, &data);
    bool match = false;
    if (status == Success && data != nullptr && format == 32 && count == 1) {
        // Xlib hands out 32-bit property items as unsigned long, even where that type has 64 bits,
        // hence the cast.
        match = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == process;
    }
    if (data != nullptr) {
        XFree(data);
    }
    return match;
}

// The mapped window of process below parent, looking two levels down (a window manager may
// have put a frame around it).
Window findWindow(Display* display, Window parent, Atom pidAtom, pid_t process, int depth) {
    Window root = 0;
    Window up = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count)) {
        return 0;
    }
    Window found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) {
        XWindowAttributes attributes;
        // A window that is not viewable is passed over with all below it, since nothing inside it
        // can be viewable either.
        if (!XGetWindowAttributes(display, children[i], &attributes) ||
            attributes.map_state != IsViewable) {
            continue;
        }
        if (belongsTo(display, children[i], pidAtom, process)) {
            found = children[i];
        } else if (depth > 0) {
            found = findWindow(display, children[i], pidAtom, process, depth - 1);
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}
}  // namespace

struct WindowWatch::Connection {
    Display* display = nullptr;
    Atom pidAtom = None;
    ~Connection() {
        if (display != nullptr) {
            XCloseDisplay(display);
        }
    }
};

WindowWatch::WindowWatch() = default;
// Defaulted here, after Connection is defined, because destroying what x holds needs the full
// type.
WindowWatch::~WindowWatch() = default;

bool WindowWatch::open(const std::string& displayName, std::string& error) {
    x = std::make_unique<Connection>();
    x->display = XOpenDisplay(displayName.c_str());
    if (x->display == nullptr) {
        error = "cannot open the display " + displayName + " to watch the window";
        // step takes an empty x as no connection and does nothing.
        x.reset();
        return false;
    }
    // The handler holds for the whole process, for any other Xlib connection too.
    XSetErrorHandler(ignoreXError);
    // False has the atom made if no client has used the name yet, so it is valid before the window
    // exists.
    x->pidAtom = XInternAtom(x->display, "_NET_WM_PID", False);
    return true;
}

void WindowWatch::follow(pid_t process) {
    processId = process;
    window = 0;
    mapped.clear();
    startScreen.clear();
    seen = WatchedMoments{};
}

bool WindowWatch::readPicture(std::vector<uint8_t>& pixels) {
    XWindowAttributes attributes;
    // Asked anew each time: the size may have changed, and XGetImage fails on a window that is not
    // viewable.
    if (!XGetWindowAttributes(x->display, window, &attributes) ||
        attributes.map_state != IsViewable) {
        return false;
    }
    XImage* image = XGetImage(x->display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return false;
    }
    // Whole rows with their padding are copied, as the bytes serve only to be compared for
    // equality.
    const size_t bytes = static_cast<size_t>(image->bytes_per_line) * size_t(image->height);
    pixels.assign(reinterpret_cast<uint8_t*>(image->data),
                  reinterpret_cast<uint8_t*>(image->data) + bytes);
    XDestroyImage(image);
    return true;
}

void WindowWatch::step() {
    if (!x || done()) {
        return;
    }
    if (window == 0) {
        window = findWindow(x->display, DefaultRootWindow(x->display), x->pidAtom, processId, 2);
        return;
    }
    if (!readPicture(latest)) {
        return;
    }
    const double now = secondsNow();
    // For pictures A A B B C, A becomes mapped, the first B sets the start screen's time and C
    // that of the first frame.
    if (mapped.empty()) {
        mapped = latest;
    } else if (startScreen.empty()) {
        if (latest != mapped) {
            startScreen = latest;
            seen.startScreen = now;
        }
    } else if (latest != startScreen) {
        seen.firstFrame = now;
    }
}
