/*
 * Builds the window, its OpenGL context and the scene in order, and takes the window and context
 * down in reverse. Each finished part is marked in shell.built, which lets killGlWindow undo a
 * half-finished build as well as a complete one. Failures after the display mode is settled go
 * through failWindow, which cleans up, shows the reason and returns false. settings.fullscreen is
 * shared by both directions and must keep describing the mode in use until teardown.
 */
#include "app/gl_window.h"

namespace {
void report(Platform& platform, const char* caption, const char* text, MessageIcon icon) {
    platform.messageBox(caption, text, MessageButtons::Ok, icon, MessageOwner::None);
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
            // Results without a text of their own give null, and enterFullscreen then goes
            // straight to the question about a window.
            return nullptr;
    }
}

// The full-screen mode, or the user's choice to go on in a window; false when the user gives up.
bool enterFullscreen(Shell& shell, int width, int height, int bits) {
    Platform& platform = shell.platform;
    const DisplayModeResult result = platform.changeDisplayMode(width, height, bits);
    if (result == DisplayModeResult::Successful) {
        return true;
    }
    if (const char* reason = displayModeFailureText(result)) {
        report(platform, "Chyba pri inicializacii grafickeho rezimu", reason, MessageIcon::Error);
    }
    const MessageAnswer answer = platform.messageBox(
        "Chyba", "Chyba pri inicializacii grafickeho rezimu. Chcete pokracovat v okne?",
        MessageButtons::YesNo, MessageIcon::Warning, MessageOwner::None);
    if (answer == MessageAnswer::Yes) {
        // createGlWindow reads this setting again when it makes the window, and killGlWindow reads
        // it to decide whether a display mode has to be restored, so the change must be made here
        // and not just returned.
        shell.settings.fullscreen = false;
        return true;
    }
    report(platform, "ERROR", "Program se uzavrie.", MessageIcon::Error);
    return false;
}

bool failWindow(Shell& shell, const char* text) {
    // The teardown comes before the message, so a full-screen mode is given back before the box is
    // shown.
    killGlWindow(shell);
    report(shell.platform, "ERROR", text, MessageIcon::Warning);
    return false;
}
}  // namespace

bool createGlWindow(Shell& shell, const char* title, int width, int height, int bits,
                    bool fullscreen) {
    Platform& platform = shell.platform;
    Settings& settings = shell.settings;
    WindowParts& built = shell.built;
    // Stored before anything else because enterFullscreen may change it; from here on the setting
    // counts and the parameter does not.
    settings.fullscreen = fullscreen;
    if (!platform.registerWindowClass()) {
        report(platform, "ERROR", "Chyba pri registracii triedy okna.", MessageIcon::Warning);
        return false;
    }
    if (settings.fullscreen && !enterFullscreen(shell, width, height, bits)) {
        return false;
    }

    // Filled once per shell: the colour depth of the first call stays, and bits in a later call
    // reaches only the change of display mode.
    if (!shell.pixelFormatFilled) {
        shell.pixelFormat.colorBits = bits;
        shell.pixelFormatFilled = true;
    }
    built.window =
        platform.createWindow(title, width, height, settings.fullscreen, shell.pixelFormat);
    if (!built.window) {
        return failWindow(shell, "Chyba pri tvorbe okna.");
    }
    // From here each step relies on the one before: the device context on the window, the pixel
    // format on the device context, the rendering context on the pixel format. A failure at
    // createContext finds window and deviceContext set, so exactly those two and the window class
    // are taken down.
    built.deviceContext = platform.acquireDeviceContext();
    if (!built.deviceContext) {
        return failWindow(shell, "Nejde vytvorit GL Device Context.");
    }
    if (!platform.choosePixelFormat()) {
        return failWindow(shell, "Nejde nájst PixelFormat.");
    }
    if (!platform.setPixelFormat()) {
        return failWindow(shell, "Nejde nastavit PixelFormat.");
    }
    built.renderingContext = platform.createContext();
    if (!built.renderingContext) {
        return failWindow(shell, "Nejde vytvorit GL Rendering Context.");
    }
    if (!platform.makeContextCurrent()) {
        return failWindow(shell, "Nejde aktivovat GL Rendering Context.");
    }
    platform.markStartupMoment(StartupMoment::ContextMade);

    platform.showWindow();

    shell.report.startScene();
    // The scene is built only now because its OpenGL calls need a current context. A constructor
    // returns nothing, so its success is read from shell.report afterwards.
    shell.scene = std::make_unique<Scene>(shell.sceneContext(), shell.files);
    if (!shell.report.failed()) {
        return true;
    }
    // killGlWindow does not touch the scene, so it is destroyed first, while the context its
    // OpenGL objects belong to is still current.
    shell.scene.reset();
    return failWindow(shell, "Chyba pri vytvarani sceny.");
}

void killGlWindow(Shell& shell) {
    Platform& platform = shell.platform;
    WindowParts& built = shell.built;
    // Goes by the setting as it stands now, so code that switches between window and full screen
    // must change settings.fullscreen after this call, or the old display mode is not restored.
    if (shell.settings.fullscreen) {
        platform.restoreDisplayMode();
    }
    if (built.renderingContext) {
        // The context is released before it is deleted. A failed step is reported but does not
        // stop the teardown, and the flag is cleared either way so that a second call does not try
        // the same part again.
        if (!platform.releaseCurrentContext()) {
            report(platform, "ERROR", "DC a RC chyba.", MessageIcon::Information);
        }
        if (!platform.deleteContext()) {
            report(platform, "ERROR", "Chyba: Delete Rendering Context.", MessageIcon::Information);
        }
        built.renderingContext = false;
    }
    // The device context belongs to the window and so has to go before it.
    if (built.deviceContext) {
        if (!platform.releaseDeviceContext()) {
            report(platform, "ERROR", "Chyba: Uvolnenia Device Context.", MessageIcon::Information);
        }
        built.deviceContext = false;
    }
    if (built.window) {
        if (!platform.destroyWindow()) {
            report(platform, "ERROR", "Chyba: hWnd.", MessageIcon::Information);
        }
        built.window = false;
    }
    // The class comes last, after the window made from it. No flag guards this step, so it runs on
    // each call, even when no part was built.
    if (!platform.unregisterWindowClass()) {
        report(platform, "ERROR", "Nejde odregistrovat okno.", MessageIcon::Information);
    }
}
