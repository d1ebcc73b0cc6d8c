#include "app/gl_window.h"

#include "app/settings.h"
#include "app/shell_state.h"
#include "platform/platform.h"
#include "scene/scene.h"

namespace {
// What exists of the window right now, in the order it is built.
struct WindowParts {
    bool window = false;
    bool deviceContext = false;
    bool renderingContext = false;
};
WindowParts built;

// The pixel format is settled by the first window and kept for every rebuild.
bool pixelFormatFilled = false;
PixelFormatRequest pixelFormat;

void report(const char* caption, const char* text, MessageIcon icon) {
    platform().messageBox(caption, text, MessageButtons::Ok, icon, MessageOwner::None);
}

const char* displayModeFailureText(DisplayModeResult result) {
    switch (result) {
        case DisplayModeResult::Restart:
            return "The computer must be restarted in order for the graphics mode to work.";
        case DisplayModeResult::BadFlags:
            return "An invalid set of flags was passed in.";
        case DisplayModeResult::Failed:
            return "The display driver failed the specified graphics mode.";
        case DisplayModeResult::BadMode:
            return "The graphics mode is not supported.";
        default:
            return nullptr;
    }
}

// The full-screen mode, or the user's choice to go on in a window; false when the user gives up.
bool enterFullscreen(int width, int height, int bits) {
    const DisplayModeResult result = platform().changeDisplayMode(width, height, bits);
    if (result == DisplayModeResult::Successful) {
        return true;
    }
    if (const char* reason = displayModeFailureText(result)) {
        report("Chyba pri inicializacii grafickeho rezimu", reason, MessageIcon::Error);
    }
    const MessageAnswer answer = platform().messageBox(
        "Chyba", "Chyba pri inicializacii grafickeho rezimu. Chcete pokracovat v okne?",
        MessageButtons::YesNo, MessageIcon::Warning, MessageOwner::None);
    if (answer == MessageAnswer::Yes) {
        settings.fullscreen = false;
        return true;
    }
    report("ERROR", "Program se uzavrie.", MessageIcon::Error);
    return false;
}

bool failWindow(const char* text) {
    killGlWindow();
    report("ERROR", text, MessageIcon::Warning);
    return false;
}
}  // namespace

bool createGlWindow(const char* title, int width, int height, int bits, bool fullscreen) {
    settings.fullscreen = fullscreen;
    if (!platform().registerWindowClass()) {
        report("ERROR", "Chyba pri registracii triedy okna.", MessageIcon::Warning);
        return false;
    }
    if (settings.fullscreen && !enterFullscreen(width, height, bits)) {
        return false;
    }

    if (!pixelFormatFilled) {
        pixelFormat.colorBits = bits;
        pixelFormatFilled = true;
    }
    built.window = platform().createWindow(title, width, height, settings.fullscreen, pixelFormat);
    if (!built.window) {
        return failWindow("Chyba pri tvorbe okna.");
    }
    built.deviceContext = platform().acquireDeviceContext();
    if (!built.deviceContext) {
        return failWindow("Nejde vytvorit GL Device Context.");
    }
    if (!platform().choosePixelFormat()) {
        return failWindow("Nejde nájst PixelFormat.");
    }
    if (!platform().setPixelFormat()) {
        return failWindow("Nejde nastavit PixelFormat.");
    }
    built.renderingContext = platform().createContext();
    if (!built.renderingContext) {
        return failWindow("Nejde vytvorit GL Rendering Context.");
    }
    if (!platform().makeContextCurrent()) {
        return failWindow("Nejde aktivovat GL Rendering Context.");
    }

    platform().showWindow();

    currentScene = new Scene();
    if (!loadFailed) {
        return true;
    }
    delete currentScene;
    currentScene = nullptr;
    return failWindow("Chyba pri vytvarani sceny.");
}

void killGlWindow() {
    if (settings.fullscreen) {
        platform().restoreDisplayMode();
    }
    if (built.renderingContext) {
        if (!platform().releaseCurrentContext()) {
            report("ERROR", "DC a RC chyba.", MessageIcon::Information);
        }
        if (!platform().deleteContext()) {
            report("ERROR", "Chyba: Delete Rendering Context.", MessageIcon::Information);
        }
        built.renderingContext = false;
    }
    if (built.deviceContext) {
        if (!platform().releaseDeviceContext()) {
            report("ERROR", "Chyba: Uvolnenia Device Context.", MessageIcon::Information);
        }
        built.deviceContext = false;
    }
    if (built.window) {
        if (!platform().destroyWindow()) {
            report("ERROR", "Chyba: hWnd.", MessageIcon::Information);
        }
        built.window = false;
    }
    if (!platform().unregisterWindowClass()) {
        report("ERROR", "Nejde odregistrovat okno.", MessageIcon::Information);
    }
}
