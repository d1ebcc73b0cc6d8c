#pragma once
// What the demo's command line says about the start: the window or full screen, the size and
// the language, each in place of what the settings file says.

#include "platform/settings.h"

enum class ScreenChoice { AsSettingsSay, Window, Fullscreen };

struct StartupOverrides {
    ScreenChoice screen = ScreenChoice::AsSettingsSay;
    int width = 0;  // 0: the settings file's size
    int height = 0;
    bool languageGiven = false;
    Language language = Language::English;
};

// Applies the overrides to what the settings file gave; returns whether the full-screen question
// must still be asked (askFullscreen, unless the screen was chosen).
bool applyStartupOverrides(const StartupOverrides& overrides, bool askFullscreen,
                           Settings& settings, Language& language);
