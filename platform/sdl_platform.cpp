#include "platform/sdl_platform.h"

#include <vector>

#include "platform/sdl_events.h"

SdlPlatform::~SdlPlatform() {
    if (context) {
        SDL_GL_DeleteContext(context);
    }
    if (window) {
        SDL_DestroyWindow(window);
    }
    if (videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

bool SdlPlatform::registerWindowClass() {
    if (videoStarted) {
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return false;
    }
    videoStarted = true;
    SDL_DisableScreenSaver();
    return true;
}

bool SdlPlatform::unregisterWindowClass() {
    if (!videoStarted) {
        return false;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted = false;
    return true;
}

// SDL_GetClosestDisplayMode would happily offer a larger mode, so the search is for an exact
// size. Linux desktops do not switch colour depth: a mode of the requested depth is taken when
// the display lists one, any mode of the right size otherwise.
DisplayModeResult SdlPlatform::changeDisplayMode(int width, int height, int bits) {
    haveFullscreenMode = false;
    const int count = SDL_GetNumDisplayModes(0);
    if (count < 0) {
        return DisplayModeResult::Failed;
    }
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(0, i, &mode) != 0 || mode.w != width || mode.h != height) {
            continue;
        }
        const bool sameDepth = static_cast<int>(SDL_BITSPERPIXEL(mode.format)) == bits;
        if (!haveFullscreenMode || sameDepth) {
            fullscreenMode = mode;
            haveFullscreenMode = true;
        }
        if (sameDepth) {
            break;
        }
    }
    return haveFullscreenMode ? DisplayModeResult::Successful : DisplayModeResult::BadMode;
}

void SdlPlatform::restoreDisplayMode() {
    if (window) {
        SDL_SetWindowFullscreen(window, 0);
    }
    haveFullscreenMode = false;
}

namespace {
void requestPixelFormat(const PixelFormatRequest& format) {
    const int channel = format.colorBits <= 16 ? 5 : 8;
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, channel);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, format.colorBits <= 16 ? 6 : 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, channel);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, format.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_RED_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_GREEN_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_BLUE_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_ALPHA_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, format.doubleBuffer ? 1 : 0);
    // The demo needs only GL 1.x with three extensions. Any profile mask (compatibility
    // included) makes SDL ask the window system for a context of at least its version hint
    // (2.1 by default), which a GL 1.3, 1.5 or 2.0 driver refuses; without a mask or flags
    // SDL asks for a plain legacy context, the newest fixed-function GL the driver has.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, 0);
}

// SDL's lowest version attributes: nothing for the window system to hold the driver to.
void dropContextVersionHint() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
}
}  // namespace

bool SdlPlatform::createWindow(const std::string& title, int width, int height, bool fullscreen,
                               const PixelFormatRequest& format) {
    requestPixelFormat(format);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    flags |= fullscreen ? SDL_WINDOW_FULLSCREEN | SDL_WINDOW_BORDERLESS : SDL_WINDOW_RESIZABLE;
    window = SDL_CreateWindow(title.c_str(), 0, 0, width, height, flags);
    if (!window) {
        return false;
    }
    if (fullscreen && haveFullscreenMode) {
        if (SDL_SetWindowDisplayMode(window, &fullscreenMode) != 0) {
            SDL_DestroyWindow(window);
            window = nullptr;
            return false;
        }
    }
    return true;
}

bool SdlPlatform::destroyWindow() {
    if (!window) {
        return false;
    }
    SDL_DestroyWindow(window);
    window = nullptr;
    return true;
}

// SDL keeps the drawable and the pixel format with the window itself: these steps only confirm
// that there is a window to hold them.
bool SdlPlatform::acquireDeviceContext() {
    return window != nullptr;
}
bool SdlPlatform::releaseDeviceContext() {
    return true;
}
bool SdlPlatform::choosePixelFormat() {
    return window != nullptr;
}
bool SdlPlatform::setPixelFormat() {
    return window != nullptr;
}

bool SdlPlatform::createContext() {
    context = SDL_GL_CreateContext(window);
    if (!context) {
        // A window system that still passes SDL's version hint on may refuse an older driver
        // for it: once more, asking for no version at all.
        dropContextVersionHint();
        context = SDL_GL_CreateContext(window);
    }
    return context != nullptr;
}

bool SdlPlatform::makeContextCurrent() {
    return SDL_GL_MakeCurrent(window, context) == 0;
}

bool SdlPlatform::releaseCurrentContext() {
    return SDL_GL_MakeCurrent(window, nullptr) == 0;
}

bool SdlPlatform::deleteContext() {
    if (!context) {
        return false;
    }
    SDL_GL_DeleteContext(context);
    context = nullptr;
    return true;
}

void SdlPlatform::showWindow() {
    SDL_ShowWindow(window);
    SDL_RaiseWindow(window);
}

void SdlPlatform::swapBuffers() {
    if (window) {
        SDL_GL_SwapWindow(window);
    }
}

void SdlPlatform::clientSize(int& width, int& height) {
    width = 0;
    height = 0;
    if (window) {
        SDL_GL_GetDrawableSize(window, &width, &height);
    }
}

bool SdlPlatform::peekMessage(WindowMessage& message) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (translateSdlEvent(event, message)) {
            return true;
        }
    }
    return false;
}

void* SdlPlatform::getProcAddress(const char* name) {
    return SDL_GL_GetProcAddress(name);
}

void SdlPlatform::getCursorPos(int& x, int& y) {
    if (warpUnsupported) {
        int dx = 0;
        int dy = 0;
        SDL_GetRelativeMouseState(&dx, &dy);
        virtualCursorX += dx;
        virtualCursorY += dy;
        x = virtualCursorX;
        y = virtualCursorY;
        return;
    }
    SDL_GetGlobalMouseState(&x, &y);
}

void SdlPlatform::setCursorPos(int x, int y) {
    if (!warpUnsupported && SDL_WarpMouseGlobal(x, y) == 0) {
        return;
    }
    // From here on the pointer is followed by its relative motion: the window keeps the
    // pointer, and the program sees a cursor that it can put wherever it likes.
    if (!warpUnsupported && window) {
        SDL_SetRelativeMouseMode(SDL_TRUE);
        SDL_GetRelativeMouseState(nullptr, nullptr);
    }
    warpUnsupported = true;
    virtualCursorX = x;
    virtualCursorY = y;
}

void SdlPlatform::showCursor(bool show) {
    cursorCounter += show ? 1 : -1;
    SDL_ShowCursor(cursorCounter >= 0 ? SDL_ENABLE : SDL_DISABLE);
}

ScreenArea SdlPlatform::clientAreaOnScreen() {
    ScreenArea area;
    if (window) {
        SDL_GetWindowPosition(window, &area.x, &area.y);
        SDL_GetWindowSize(window, &area.width, &area.height);
    }
    return area;
}

// SDL keeps the flags up to date as it takes the window system's events, which the main loop
// does before every frame.
bool SdlPlatform::hasInputFocus() {
    if (!window) {
        return false;
    }
    const Uint32 flags = SDL_GetWindowFlags(window);
    return (flags & SDL_WINDOW_INPUT_FOCUS) != 0 && (flags & SDL_WINDOW_MINIMIZED) == 0;
}

bool SdlPlatform::performanceFrequency(int64_t& ticksPerSecond) {
    ticksPerSecond = static_cast<int64_t>(SDL_GetPerformanceFrequency());
    return ticksPerSecond > 0;
}

int64_t SdlPlatform::performanceCounter() {
    return static_cast<int64_t>(SDL_GetPerformanceCounter());
}

uint32_t SdlPlatform::milliseconds() {
    return SDL_GetTicks();
}

MessageAnswer SdlPlatform::showDialog(const std::string& caption, const std::string& text,
                                      MessageButtons buttons, MessageIcon icon,
                                      MessageOwner owner) {
    std::vector<SDL_MessageBoxButtonData> choices;
    if (buttons == MessageButtons::YesNo) {
        choices.push_back({SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"});
        choices.push_back({SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"});
    } else {
        choices.push_back(
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 1,
             "OK"});
    }
    Uint32 flags = 0;
    switch (icon) {
        case MessageIcon::Error:
            flags = SDL_MESSAGEBOX_ERROR;
            break;
        case MessageIcon::Warning:
            flags = SDL_MESSAGEBOX_WARNING;
            break;
        case MessageIcon::Information:
        case MessageIcon::Question:
            flags = SDL_MESSAGEBOX_INFORMATION;
            break;
        case MessageIcon::None:
            break;
    }
    SDL_MessageBoxData box{};
    box.flags = flags;
    box.window = owner == MessageOwner::Window ? window : nullptr;
    box.title = caption.c_str();
    box.message = text.c_str();
    box.numbuttons = static_cast<int>(choices.size());
    box.buttons = choices.data();
    int pressed = 0;
    // Without a way to show the box the text has still reached standard error; a question
    // then takes the cautious answer.
    if (SDL_ShowMessageBox(&box, &pressed) != 0 || buttons == MessageButtons::Ok) {
        return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::No;
    }
    return pressed == 1 ? MessageAnswer::Yes : MessageAnswer::No;
}
