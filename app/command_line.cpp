/*
 * Declares the demo's options on a CommandLineReader and lets it fill a DemoOptions. Each
 * declaration ties an option to the place its value goes, and nothing is stored until read() runs.
 * Rules that involve two options are checked afterwards, once the whole line is known.
 */
#include "app/command_line.h"

#include "app/cli/text_values.h"
#include "app/model_options.h"

// The limit of 16384 is written out here and does not follow maxWindowSide, so the two have to be
// changed together. The same goes for option names and the words they accept.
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
    "  --model FILE           a model of your own: a 3DS file, or any format assimp reads\n"
    "                         (OBJ, glTF, Collada, STL, PLY, ...); its textures, normal\n"
    "                         maps and height maps are looked for beside it\n"
    "  --fit on|off           on (default): the model is scaled and moved to the built-in\n"
    "                         model's size and place; off: it keeps its own units, and the\n"
    "                         camera, the light and the speeds follow its size\n"
    "  --up z|y               the model file's up axis (default: its format's: z for 3DS\n"
    "                         files, y for the others; y for 3DS files converted from\n"
    "                         Y-up formats)\n"
    "  --globe-texture FILE   the globe's picture: a BMP, TGA, JPEG or PNG\n"
    "  --height-map FILE      the globe's height map: a BMP, TGA, JPEG or PNG\n"
    "  --help                 this text\n"
    "  --version              the version of the program\n"
    "\n"
    "Exit status: 0 ended with Escape or a closed window, 1 the window or the scene could not\n"
    "be built, 2 bad command line.\n";

bool parseLanguageOption(const std::string& value, Language& language, std::string& error) {
    // The starting value is never used: takeOneOfTwo sets english whenever it returns true, and a
    // false return leaves before language is touched.
    bool english = true;
    if (!takeOneOfTwo("--language", value, "en", "sk", english, error)) {
        return false;
    }
    language = english ? Language::English : Language::Slovak;
    return true;
}

// Values are stored as they are read, so a false return can leave options partly filled: "--data x
// --bad" fails with dataFolder already "x".
bool parseDemoOptions(int argc, const char* const* argv, DemoOptions& options, std::string& error) {
    StartupOverrides& startup = options.startup;
    // Kept as locals because neither flag can be judged alone; they become one ScreenChoice after
    // the line is read.
    bool window = false;
    bool fullscreen = false;
    CommandLineReader line;
    line.option("--data", storeIn(options.dataFolder));
    line.flag("--window", window);
    line.flag("--fullscreen", fullscreen);
    // The lambdas hold references to startup and options, which works because line, and the
    // lambdas with it, ends with this function.
    line.option("--size", [&](const std::string& value, std::string& reason) {
        return takeSizeOption(value, maxWindowSide, startup.width, startup.height, reason);
    });
    line.option("--language", [&](const std::string& value, std::string& reason) {
        // Set before the value is checked. A refused value makes the whole parse return false, so
        // the flag means something only after a true return.
        startup.languageGiven = true;
        return parseLanguageOption(value, startup.language, reason);
    });
    declareModelOptions(line, options.assets);
    line.option("--globe-texture", storeIn(options.assets.globeTexture));
    line.option("--height-map", storeIn(options.assets.globeHeightMap));
    if (!line.read(argc, argv, options.request, error)) {
        return false;
    }
    // This also runs when read() stopped at --help or --version: "--window --fullscreen --help" is
    // refused, while "--window --help --fullscreen" is answered, since the words after --help are
    // not read.
    if (window && fullscreen) {
        error = "--window and --fullscreen exclude each other";
        return false;
    }
    // With neither flag, startup.screen keeps the value it came with.
    if (window || fullscreen) {
        startup.screen = window ? ScreenChoice::Window : ScreenChoice::Fullscreen;
    }
    return true;
}
