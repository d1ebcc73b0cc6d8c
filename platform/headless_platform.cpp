/*
 * Gives the program an OpenGL context without a screen, drawing into an EGL pbuffer. openContext
 * takes the steps of opening a window in their fixed order: the display and configuration come
 * first, then the surface, then the context, each needing the handles before it. closeContext
 * undoes them. Steps with no meaning off screen simply succeed, while the cursor, dialogs and
 * buffer swaps are recorded in members. Time comes from the real clock or from a steady one that
 * swapBuffers advances.
 */
#include "platform/headless_platform.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>

#include <chrono>

// The handles the steps pass to one another. The EGL_NO_ values mean "not made", which is what the
// closing methods test before they destroy anything.
struct HeadlessPlatform::Egl {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLConfig config = nullptr;
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE;
};

namespace {
// Asking again for the same display gives the same handle, and initialising it again does
// nothing more, so each platform asks for itself. It is never terminated: other contexts of the
// process may still use it.
EGLDisplay surfacelessDisplay(std::string& error) {
    // This is an extension function, so its address has to be asked for at run time.
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        error = "EGL has no eglGetPlatformDisplayEXT";
        return EGL_NO_DISPLAY;
    }
    EGLDisplay display =
        getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0;
    EGLint minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        error = "EGL surfaceless display cannot be initialised (is Mesa installed?)";
        return EGL_NO_DISPLAY;
    }
    return display;
}
}  // namespace

HeadlessPlatform::HeadlessPlatform() : egl(std::make_unique<Egl>()) {}

HeadlessPlatform::~HeadlessPlatform() {
    // Works after a partly failed opening too, since the closing steps pass over handles that were
    // never made.
    closeContext();
}

bool HeadlessPlatform::openContext(int width, int height) {
    PixelFormatRequest format;
    format.colorBits = 24;
    // The chain stops at the first step that fails, and the EGL steps leave their reason in
    // lastError. Whatever was made before that stays until closeContext or the destructor.
    return registerWindowClass() && createWindow("Lumivale", width, height, false, format) &&
           acquireDeviceContext() && choosePixelFormat() && setPixelFormat() && createContext() &&
           makeContextCurrent();
}

void HeadlessPlatform::closeContext() {
    // The context is released first because EGL puts off destroying a context or surface that is
    // still current.
    releaseCurrentContext();
    deleteContext();
    destroyWindow();
}

bool HeadlessPlatform::registerWindowClass() {
    return true;
}
bool HeadlessPlatform::unregisterWindowClass() {
    return true;
}

// A pbuffer has no display to switch.
DisplayModeResult HeadlessPlatform::changeDisplayMode(int, int, int) {
    return DisplayModeResult::BadMode;
}

void HeadlessPlatform::restoreDisplayMode() {}

bool HeadlessPlatform::createWindow(const std::string&, int width, int height, bool,
                                    const PixelFormatRequest&) {
    // Only the size is noted here: the pbuffer needs a configuration, so setPixelFormat makes it
    // after choosePixelFormat has run. The requested format is not used.
    windowWidth = width;
    windowHeight = height;
    windowExists = true;
    return true;
}

bool HeadlessPlatform::destroyWindow() {
    // The pbuffer stands for the window, so it goes with it; resetting the handle makes a second
    // call harmless.
    if (egl->surface != EGL_NO_SURFACE) {
        eglDestroySurface(egl->display, egl->surface);
        egl->surface = EGL_NO_SURFACE;
    }
    windowExists = false;
    return true;
}

bool HeadlessPlatform::acquireDeviceContext() {
    return windowExists;
}
bool HeadlessPlatform::releaseDeviceContext() {
    return true;
}

bool HeadlessPlatform::choosePixelFormat() {
    egl->display = surfacelessDisplay(lastError);
    if (egl->display == EGL_NO_DISPLAY) {
        return false;
    }
    const EGLint attributes[] = {EGL_SURFACE_TYPE,
                                 EGL_PBUFFER_BIT,
                                 EGL_RENDERABLE_TYPE,
                                 EGL_OPENGL_BIT,
                                 EGL_RED_SIZE,
                                 8,
                                 EGL_GREEN_SIZE,
                                 8,
                                 EGL_BLUE_SIZE,
                                 8,
                                 EGL_DEPTH_SIZE,
                                 24,
                                 EGL_NONE};
    // EGL lists deeper colour first (10-bit configurations on llvmpipe); the window's pixel
    // format has 8 bits per channel, and the multi-pass blending rounds to the framebuffer's
    // depth, so take a configuration with exactly 8 for the pictures to agree. The window's
    // depth buffer on llvmpipe has 32 bits although 24 are asked for, and the polygon offsets
    // of the later passes are counted in depth steps, so prefer 32 bits here too.
    EGLint count = 0;
    // At most 64 configurations are returned, and count says how many of the entries are filled.
    EGLConfig configs[64];
    if (!eglChooseConfig(egl->display, attributes, configs, 64, &count) || count < 1) {
        lastError = "EGL offers no pbuffer configuration with 8-bit colour and a 24-bit depth";
        return false;
    }
    // The fallback when no configuration has exactly 8 bits per channel; the sizes asked for are
    // minimums, so deeper ones are listed as well.
    egl->config = configs[0];
    EGLint chosenDepth = -1;
    for (EGLint i = 0; i < count; ++i) {
        EGLint red = 0;
        EGLint green = 0;
        EGLint blue = 0;
        EGLint depth = 0;
        eglGetConfigAttrib(egl->display, configs[i], EGL_RED_SIZE, &red);
        eglGetConfigAttrib(egl->display, configs[i], EGL_GREEN_SIZE, &green);
        eglGetConfigAttrib(egl->display, configs[i], EGL_BLUE_SIZE, &blue);
        eglGetConfigAttrib(egl->display, configs[i], EGL_DEPTH_SIZE, &depth);
        // Starting from -1, the first 8-bit match is taken and only a greater depth replaces it.
        // With 10-bit colour and depth 24, then 8-bit with 24, then 8-bit with 32, the first is
        // skipped and the last wins.
        if (red == 8 && green == 8 && blue == 8 && depth > chosenDepth) {
            egl->config = configs[i];
            chosenDepth = depth;
        }
    }
    return true;
}

bool HeadlessPlatform::setPixelFormat() {
    const EGLint size[] = {EGL_WIDTH, windowWidth, EGL_HEIGHT, windowHeight, EGL_NONE};
    egl->surface = eglCreatePbufferSurface(egl->display, egl->config, size);
    if (egl->surface == EGL_NO_SURFACE) {
        lastError = "EGL cannot create a pbuffer of " + std::to_string(windowWidth) + " x " +
                    std::to_string(windowHeight);
        return false;
    }
    return true;
}

bool HeadlessPlatform::createContext() {
    // EGL creates OpenGL ES contexts unless told otherwise, so desktop OpenGL must be bound before
    // eglCreateContext.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        lastError = "EGL has no desktop OpenGL";
        return false;
    }
    egl->context = eglCreateContext(egl->display, egl->config, EGL_NO_CONTEXT, nullptr);
    if (egl->context == EGL_NO_CONTEXT) {
        lastError = "EGL cannot create an OpenGL context";
        return false;
    }
    return true;
}

bool HeadlessPlatform::makeContextCurrent() {
    if (!eglMakeCurrent(egl->display, egl->surface, egl->surface, egl->context)) {
        lastError = "EGL cannot make the context current";
        return false;
    }
    return true;
}

bool HeadlessPlatform::releaseCurrentContext() {
    // Without a display no context was ever made current here, and EGL would reject the call.
    if (egl->display == EGL_NO_DISPLAY) {
        return true;
    }
    return eglMakeCurrent(egl->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

bool HeadlessPlatform::deleteContext() {
    if (egl->context == EGL_NO_CONTEXT) {
        return true;
    }
    bool ok = eglDestroyContext(egl->display, egl->context);
    egl->context = EGL_NO_CONTEXT;
    return ok;
}

void HeadlessPlatform::showWindow() {}

void HeadlessPlatform::swapBuffers() {
    // A pbuffer has nothing to swap, so the frame ends by waiting until its drawing is complete.
    glFinish();
    ++swapCount;
    // One swap is one frame of steady time; the step is 0 while the real clock is in use.
    steadyNow += steadyStep;
}

void HeadlessPlatform::useSteadyClock(int framesPerSecond) {
    // Whole nanoseconds per frame, rounded down: 25 frames per second give 40000000, and 60 give
    // 16666666. Zero or a negative rate goes back to the real clock.
    steadyStep = framesPerSecond > 0 ? 1000000000 / framesPerSecond : 0;
    // The steady clocks start from zero, so a run's timings do not depend on when it began
    // (the real clock is read again while steadyStep is 0).
    steadyNow = 0;
}

void HeadlessPlatform::clientSize(int& width, int& height) {
    width = windowWidth;
    height = windowHeight;
}

bool HeadlessPlatform::peekMessage(WindowMessage&) {
    // There is no message queue, so a caller's message loop finds nothing waiting.
    return false;
}

void* HeadlessPlatform::getProcAddress(const char* name) {
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}

void HeadlessPlatform::getCursorPos(int& x, int& y) {
    x = cursorX;
    y = cursorY;
}

void HeadlessPlatform::setCursorPos(int x, int y) {
    cursorX = x;
    cursorY = y;
}

void HeadlessPlatform::showCursor(bool show) {
    // A running count, not a flag, so hiding twice takes two calls to show to balance it.
    cursorShowCount += show ? 1 : -1;
}

ScreenArea HeadlessPlatform::clientAreaOnScreen() {
    return ScreenArea{clientX, clientY, windowWidth, windowHeight};
}

bool HeadlessPlatform::performanceFrequency(int64_t& ticksPerSecond) {
    // Both the steady and the real counter run in nanoseconds. As this always succeeds, a
    // FrameTimer on this platform uses the counter.
    ticksPerSecond = 1000000000;
    return true;
}

int64_t HeadlessPlatform::performanceCounter() {
    if (steadyStep > 0) {
        // Steady time stands still between swaps, so every reading within a frame is the same,
        // however long the frame really took.
        return steadyNow;
    }
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

uint32_t HeadlessPlatform::milliseconds() {
    if (steadyStep > 0) {
        // Derived from the same steadyNow, so the two clocks agree; the cast wraps after 2^32
        // milliseconds, which FrameTimer's unsigned difference allows for.
        return static_cast<uint32_t>(steadyNow / 1000000);
    }
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
}

MessageAnswer HeadlessPlatform::showDialog(const std::string& caption, const std::string& text,
                                           MessageButtons buttons, MessageIcon icon,
                                           MessageOwner owner) {
    // The dialog is recorded instead of shown, so nothing waits for a user. One with only an Ok
    // button is answered Ok; the others get the preset questionAnswer.
    messages.push_back({caption, text, buttons, icon, owner});
    return buttons == MessageButtons::Ok ? MessageAnswer::Ok : questionAnswer;
}
