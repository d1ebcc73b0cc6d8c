/*
 * Lays the command line's choices over settings already read, so it must run after the settings
 * file.
 */
#include "app/startup_overrides.h"

bool applyStartupOverrides(const StartupOverrides& overrides, bool askFullscreen,
                           Settings& settings, Language& language) {
    // A size counts only as a pair: 1024 by 0 keeps the file's width and height.
    if (overrides.width > 0 && overrides.height > 0) {
        settings.width = overrides.width;
        settings.height = overrides.height;
    }
    if (overrides.languageGiven) {
        language = overrides.language;
    }
    switch (overrides.screen) {
        case ScreenChoice::AsSettingsSay:
            return askFullscreen;
        case ScreenChoice::Window:
            settings.fullscreen = false;
            return false;
        case ScreenChoice::Fullscreen:
            settings.fullscreen = true;
            return false;
    }
    return askFullscreen;
}
