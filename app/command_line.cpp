#include "app/command_line.h"

#include <cctype>
#include <cstdlib>

const char* const demoUsage =
    "usage: lumivale [options]\n"
    "\n"
    "Per-pixel lighting of a globe and a model with the DOT3 texture combiner. Every option\n"
    "takes the place of what the settings file (init.txt in the asset folder) says.\n"
    "\n"
    "  --data DIR             the asset folder (default: ./data when it holds init.txt or\n"
    "                         font.bmp, else the data/ beside the program)\n"
    "  --window               start in a window, without asking\n"
    "  --fullscreen           start in full screen, without asking\n"
    "  --size WxH             the window or screen size, at most 16384 a side\n"
    "  --language en|sk       the language of the texts, in any case\n"
    "  --model FILE.3ds       a 3DS model of your own; its textures, normal maps and height\n"
    "                         maps are looked for beside it\n"
    "  --globe-texture FILE   the globe's picture: a BMP, TGA, JPEG or PNG\n"
    "  --height-map FILE      the globe's height map: a BMP, TGA, JPEG or PNG\n"
    "  --help                 this text\n"
    "\n"
    "Exit status: 0 ended with Escape or a closed window, 1 the window or the scene could not\n"
    "be built, 2 bad command line.\n";

namespace {

std::string quoted(const std::string& text) {
    return "'" + text + "'";
}

std::string lowerCase(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// Digits only, from 1 to maxWindowSide.
bool parseSide(const std::string& text, int& side) {
    if (text.empty() || text.size() > 5) {
        return false;
    }
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    side = std::atoi(text.c_str());
    return side >= 1 && side <= maxWindowSide;
}

bool parseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    return x != std::string::npos && parseSide(text.substr(0, x), width) &&
           parseSide(text.substr(x + 1), height);
}

bool takesValue(const std::string& option) {
    return option == "--data" || option == "--size" || option == "--language" ||
           option == "--model" || option == "--globe-texture" || option == "--height-map";
}

}  // namespace

bool parseLanguageOption(const std::string& value, Language& language, std::string& error) {
    const std::string name = lowerCase(value);
    if (name != "en" && name != "sk") {
        error = "--language takes en or sk, not " + quoted(value);
        return false;
    }
    language = name == "en" ? Language::English : Language::Slovak;
    return true;
}

bool parseDemoOptions(int argc, const char* const* argv, DemoOptions& options, std::string& error) {
    StartupOverrides& startup = options.startup;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            options.help = true;
            return true;
        }
        if (option == "--window" || option == "--fullscreen") {
            const ScreenChoice choice =
                option == "--window" ? ScreenChoice::Window : ScreenChoice::Fullscreen;
            if (startup.screen != ScreenChoice::AsSettingsSay && startup.screen != choice) {
                error = "--window and --fullscreen exclude each other";
                return false;
            }
            startup.screen = choice;
            continue;
        }
        if (!takesValue(option)) {
            error = "unknown option " + quoted(option) + " (see --help)";
            return false;
        }
        if (i + 1 >= argc) {
            error = option + " needs a value";
            return false;
        }
        const std::string value = argv[++i];
        if (value.empty()) {
            error = option + " needs a value, not an empty one";
            return false;
        }
        if (option == "--data") {
            options.dataFolder = value;
        } else if (option == "--size") {
            if (!parseSize(value, startup.width, startup.height)) {
                error = "--size takes WxH with sides from 1 to " + std::to_string(maxWindowSide) +
                        ", not " + quoted(value);
                return false;
            }
        } else if (option == "--language") {
            if (!parseLanguageOption(value, startup.language, error)) {
                return false;
            }
            startup.languageGiven = true;
        } else if (option == "--model") {
            options.assets.model = value;
        } else if (option == "--globe-texture") {
            options.assets.globeTexture = value;
        } else {
            options.assets.globeHeightMap = value;
        }
    }
    return true;
}
