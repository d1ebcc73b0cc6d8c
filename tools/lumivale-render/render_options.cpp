#include "tools/lumivale-render/render_options.h"

#include <cstring>
#include <sstream>

#include "app/command_line.h"
#include "tools/common/command_line.h"
#include "tools/common/picture_output.h"
#include "tools/lumivale-render/contact_sheet.h"
#include "tools/lumivale-render/number_parsing.h"
#include "tools/lumivale-render/tool_session.h"

const char* const renderUsage =
    "usage: lumivale-render [options] --out FILE.bmp|FILE.png\n"
    "\n"
    "Draws one frame of the demo on a headless context and writes it as the demo's F12\n"
    "screenshot would be written for the same state and size.\n"
    "\n"
    "  --data DIR          the asset folder (default: ./data when it holds init.txt or\n"
    "                      font.bmp, else the data/ beside the program)\n"
    "  --model FILE.3ds    a 3DS model in place of the folder's; its textures, normal maps\n"
    "                      and height maps are looked for beside it\n"
    "  --globe-texture FILE  the globe's picture in place of the folder's (BMP, TGA, JPEG, PNG)\n"
    "  --height-map FILE   the globe's height map in place of the folder's (the same formats)\n"
    "  --view globe|model  what is shown, in any case (default: model)\n"
    "  --mode M            lighting mode 1 to 5 (default: 5)\n"
    "  --phase P           phase of the mode, 1 to its last (default: the last)\n"
    "  --size WxH          picture size, at most 16384 a side (default: the settings file's,\n"
    "                      else 800x600; 400x300 for each picture of a sheet)\n"
    "  --language en|sk    language of the texts (default: the settings file's)\n"
    "  --set NAME=VALUE    a field of the demo state, repeatable:\n"
    "                        ambient, specular         0 to 1\n"
    "                        specularExponent          1 to 100\n"
    "                        dot3Strength              above 0, at most 100\n"
    "                        divisionN                 3 to 500 (divisionM follows as 2 x N)\n"
    "                        selectedParameter         0 ambient, 1 exponent, 2 specular\n"
    "                        globeLightPosition, modelLightPosition   x,y,z\n"
    "  --renderer R        fixed (default), twin (the GLSL pass) or difference (|fixed - twin|\n"
    "                      x 8); also for --sheet\n"
    "  --text              keep the status lines (a screenshot never shows them)\n"
    "  --sheet             every phase of every mode of the view in one labelled sheet,\n"
    "                      at most 16384 pixels a side (a --size of at most 2333x3251)\n"
    "  --out FILE          where the picture goes: a name ending in .bmp writes a 24-bit BMP,\n"
    "                      .png a PNG; the folder must exist\n"
    "  --help              this text\n"
    "\n"
    "Exit status: 0 written, 1 the picture could not be made or written, 2 bad command line.\n";

namespace {

std::string quoted(const std::string& text) {
    return "'" + text + "'";
}

bool parseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    return x != std::string::npos && parseWholeInt(text.substr(0, x), width) &&
           parseWholeInt(text.substr(x + 1), height);
}

bool parseVector(const std::string& text, Vector3& vector) {
    std::string parts[3];
    std::istringstream stream(text);
    for (std::string& part : parts) {
        if (!std::getline(stream, part, ',')) {
            return false;
        }
    }
    std::string rest;
    if (std::getline(stream, rest)) {
        return false;  // a fourth component
    }
    return parseWholeFloat(parts[0], vector.x) && parseWholeFloat(parts[1], vector.y) &&
           parseWholeFloat(parts[2], vector.z);
}

struct FloatField {
    const char* name;
    float DemoState::*field;
    float low;
    bool lowIncluded;
    float high;
};

struct IntField {
    const char* name;
    int DemoState::*field;
    int low;
    int high;
};

const FloatField floatFields[] = {
    {"ambient", &DemoState::ambient, 0.0f, true, 1.0f},
    {"specular", &DemoState::specular, 0.0f, true, 1.0f},
    {"dot3Strength", &DemoState::dot3Strength, 0.0f, false, 100.0f},
};

const IntField intFields[] = {
    {"specularExponent", &DemoState::specularExponent, 1, 100},
    {"divisionN", &DemoState::divisionN, 3, 500},
    {"selectedParameter", &DemoState::selectedParameter, 0, 2},
};

const struct {
    const char* name;
    Vector3 DemoState::*field;
} vectorFields[] = {
    {"globeLightPosition", &DemoState::globeLightPosition},
    {"modelLightPosition", &DemoState::modelLightPosition},
};

std::string fieldNames() {
    std::string names;
    for (const FloatField& field : floatFields) {
        names += std::string(names.empty() ? "" : ", ") + field.name;
    }
    for (const IntField& field : intFields) {
        names += std::string(", ") + field.name;
    }
    for (const auto& field : vectorFields) {
        names += std::string(", ") + field.name;
    }
    return names;
}

std::string numberText(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

}  // namespace

bool applyStateAssignment(const std::string& assignment, DemoState& state, std::string& error) {
    const size_t equals = assignment.find('=');
    if (equals == std::string::npos) {
        error = "--set takes NAME=VALUE, not " + quoted(assignment);
        return false;
    }
    const std::string name = assignment.substr(0, equals);
    const std::string value = assignment.substr(equals + 1);

    for (const FloatField& field : floatFields) {
        if (name != field.name) {
            continue;
        }
        float number = 0.0f;
        if (!parseWholeFloat(value, number)) {
            error = "--set " + name + ": " + quoted(value) + " is not a number";
            return false;
        }
        const bool aboveLow = field.lowIncluded ? number >= field.low : number > field.low;
        if (!aboveLow || number > field.high) {
            error = "--set " + name + ": " + value + " is out of range (" +
                    (field.lowIncluded ? "from " : "above ") + numberText(field.low) + " to " +
                    numberText(field.high) + ")";
            return false;
        }
        state.*field.field = number;
        return true;
    }
    for (const IntField& field : intFields) {
        if (name != field.name) {
            continue;
        }
        int number = 0;
        if (!parseWholeInt(value, number)) {
            error = "--set " + name + ": " + quoted(value) + " is not a whole number";
            return false;
        }
        if (number < field.low || number > field.high) {
            error = "--set " + name + ": " + value + " is out of range (" +
                    std::to_string(field.low) + " to " + std::to_string(field.high) + ")";
            return false;
        }
        state.*field.field = number;
        if (field.field == &DemoState::divisionN) {
            state.divisionM = 2 * number;
        }
        return true;
    }
    for (const auto& field : vectorFields) {
        if (name != field.name) {
            continue;
        }
        Vector3 position(0.0f, 0.0f, 0.0f);
        if (!parseVector(value, position)) {
            error = "--set " + name + ": " + quoted(value) + " is not x,y,z";
            return false;
        }
        state.*field.field = position;
        return true;
    }
    error = "--set: unknown name " + quoted(name) + " (known: " + fieldNames() + ")";
    return false;
}

bool parseRenderOptions(int argc, const char* const* argv, RenderOptions& options,
                        std::string& error) {
    bool modeGiven = false;
    bool phaseGiven = false;
    DemoState checked;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const bool takesValue = option == "--data" || option == "--view" || option == "--mode" ||
                                option == "--phase" || option == "--size" ||
                                option == "--language" || option == "--set" || option == "--out" ||
                                option == "--renderer" || option == "--model" ||
                                option == "--globe-texture" || option == "--height-map";
        if (option == "--help" || option == "-h") {
            options.help = true;
            return true;
        }
        if (option == "--text") {
            options.withText = true;
            continue;
        }
        if (option == "--sheet") {
            options.sheet = true;
            continue;
        }
        if (!takesValue) {
            error = "unknown option " + quoted(option) + " (see --help)";
            return false;
        }
        if (i + 1 >= argc) {
            error = option + " needs a value";
            return false;
        }
        const std::string value = argv[++i];
        if (option == "--renderer") {
            if (!rendererFromName(value, options.renderer)) {
                error = "--renderer takes fixed, twin or difference, not " + quoted(value);
                return false;
            }
            continue;
        }
        if (option == "--data") {
            options.dataFolder = value;
        } else if (option == "--model" || option == "--globe-texture" || option == "--height-map") {
            if (value.empty()) {
                error = option + " needs a file name, not an empty one";
                return false;
            }
            std::string& file = option == "--model"           ? options.assets.model
                                : option == "--globe-texture" ? options.assets.globeTexture
                                                              : options.assets.globeHeightMap;
            file = value;
        } else if (option == "--view") {
            const std::string view = lowerCase(value);
            if (view != "globe" && view != "model") {
                error = "--view takes globe or model, not " + quoted(value);
                return false;
            }
            options.showModel = view == "model";
        } else if (option == "--mode") {
            if (!parseWholeInt(value, options.mode) || options.mode < 1 || options.mode > 5) {
                error = "--mode takes 1 to 5, not " + quoted(value);
                return false;
            }
            modeGiven = true;
        } else if (option == "--phase") {
            if (!parseWholeInt(value, options.phase) || options.phase < 1) {
                error = "--phase takes a phase from 1, not " + quoted(value);
                return false;
            }
            phaseGiven = true;
        } else if (option == "--size") {
            if (!parseSize(value, options.width, options.height) || options.width < 1 ||
                options.height < 1 || options.width > maxPictureSide ||
                options.height > maxPictureSide) {
                error = "--size takes WxH with sides from 1 to " + std::to_string(maxPictureSide) +
                        ", not " + quoted(value);
                return false;
            }
            options.sizeGiven = true;
        } else if (option == "--language") {
            if (!parseLanguageOption(value, options.language, error)) {
                return false;
            }
            options.languageGiven = true;
        } else if (option == "--set") {
            if (!applyStateAssignment(value, checked, error)) {
                return false;
            }
            options.assignments.push_back(value);
        } else {
            options.outFile = value;
        }
    }
    if (options.sheet && (modeGiven || phaseGiven)) {
        error = "--sheet draws every mode and phase; drop --mode and --phase";
        return false;
    }
    if (phaseGiven && options.phase > lastPhase(options.mode)) {
        error = "--phase: mode " + std::to_string(options.mode) + " has phases 1 to " +
                std::to_string(lastPhase(options.mode)) + ", not " + std::to_string(options.phase);
        return false;
    }
    if (options.outFile.empty()) {
        error = "--out FILE.bmp is missing (see --help)";
        return false;
    }
    if (!pictureFormatFor(options.outFile, options.outFormat, error)) {
        error = "--out: " + error;
        return false;
    }
    return !options.sheet || sheetFits(options, error);
}

bool sheetFits(const RenderOptions& options, std::string& error) {
    SheetLayout layout;
    layout.cellWidth = options.sizeGiven ? options.width : defaultSheetCellWidth;
    layout.cellHeight = options.sizeGiven ? options.height : defaultSheetCellHeight;
    const int width = sheetWidth(layout);
    const int height = sheetHeight(layout);
    if (width <= maxPictureSide && height <= maxPictureSide) {
        return true;
    }
    error = "--sheet: pictures of " + std::to_string(layout.cellWidth) + "x" +
            std::to_string(layout.cellHeight) + " make a sheet of " + std::to_string(width) + "x" +
            std::to_string(height) + ", above the limit of " + std::to_string(maxPictureSide) +
            " pixels a side (give a smaller --size)";
    return false;
}

DemoState requestedState(const RenderOptions& options) {
    DemoState state;
    state.showModel = options.showModel;
    state.mode = options.mode;
    state.phase = options.phase == 0 ? lastPhase(options.mode) : options.phase;
    state.rendering.choice = options.renderer;
    std::string ignored;
    for (const std::string& assignment : options.assignments) {
        applyStateAssignment(assignment, state, ignored);
    }
    return state;
}
