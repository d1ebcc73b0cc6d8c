// The demo's entry point: the real window through SDL2, then start-up and the main loop.

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "app/cli/usage.h"
#include "app/command_line.h"
#include "app/data_folder.h"
#include "app/main_loop.h"
#include "platform/sdl_platform.h"

namespace {
// SDL falls back to drivers that draw into memory when no display answers; the demo would then
// run unseen. Those count only when the user asked for them by name.
bool startVideo(const char*& reason) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        reason = SDL_GetError();
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    const bool invisible =
        driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (invisible && !(requested && std::strstr(requested, driver))) {
        SDL_Quit();
        reason = "neither an X11 nor a Wayland display answered";
        return false;
    }
    return true;
}

const char* const programName = "lumivale";

// The asset folder asked for, else the one found. When none is found the demo goes on with
// ./data, whose missing files its own messages then name.
bool chooseDataFolder(const std::string& requested, std::string& folder, std::string& error) {
    folder = findDataFolder(requested, error);
    if (folder.empty() && requested.empty()) {
        folder = "data";
    }
    return !folder.empty();
}

void setUpShell(Shell& shell, const DemoOptions& options, const std::string& dataFolder) {
    const bool endsInSlash = !dataFolder.empty() && dataFolder.back() == '/';
    shell.settingsFile = dataFolder + (endsInSlash ? "init.txt" : "/init.txt");
    shell.startup = options.startup;
    shell.files = sceneFilesIn(dataFolder);
    overrideAssets(shell.files, options.assets);
    shell.files.screenshotNotice = ScreenshotNotice::PrintName;
}
}  // namespace

int main(int argc, char** argv) {
    DemoOptions options;
    std::string error;
    const bool accepted = parseDemoOptions(argc, argv, options, error);
    if (const std::optional<int> status =
            answerWithoutWork(programName, accepted, error, options.request, demoUsage)) {
        return *status;
    }
    std::string dataFolder;
    if (!chooseDataFolder(options.dataFolder, dataFolder, error)) {
        return reportUsageError(programName, error);
    }

    // Without a display nothing else can work, not even the start-up question; say so plainly
    // instead of failing at the first dialog.
    const char* reason = "";
    if (!startVideo(reason)) {
        std::fprintf(stderr,
                     "lumivale: no display available (%s).\n"
                     "Run it inside a graphical session, with DISPLAY or WAYLAND_DISPLAY set.\n",
                     reason);
        return 1;
    }
    int status = 1;
    {
        SdlPlatform sdl;
        Shell shell(sdl);
        setUpShell(shell, options, dataFolder);
        status = runDemo(shell);
    }
    SDL_Quit();
    return status;
}
