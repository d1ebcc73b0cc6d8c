#pragma once
// The start-up settings and the language of every text shown: plain records that the shell
// fills from data/init.txt and hands to every layer that needs them.

enum class Language { English, Slovak };

struct Settings {
    int width = 800;
    int height = 600;
    int colorBits = 16;
    bool fullscreen = true;
};

// Picks the text of the given language.
inline const char* inLanguage(Language language, const char* english, const char* slovak) {
    return language == Language::English ? english : slovak;
}
