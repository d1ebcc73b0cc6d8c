#pragma once
// Start-up settings from data/init.txt and the language of every text shown.

#include <cstdio>
#include <string>

enum class Language { English, Slovak };

struct Settings {
    int width = 800;
    int height = 600;
    int colorBits = 16;
    bool fullscreen = true;
};

extern Settings settings;
extern Language currentLanguage;

// Reads data/init.txt into settings and currentLanguage; true when the full-screen question
// must be asked.
bool readSettings();
// The same for another file (tests and tools); the program itself always reads data/init.txt.
bool readSettingsFile(const char* path);
// Reads one line and splits it into key and value; false at end of file.
bool readSettingsLine(std::FILE* file, std::string& key, std::string& value);

// Picks the text of the current language.
inline const char* inLanguage(const char* english, const char* slovak) {
    return currentLanguage == Language::English ? english : slovak;
}
