/*
 * Turns the command line into RenderOptions, and those into the DemoState to draw.
 * parseRenderOptions() takes the options one at a time, then checks what depends on several of
 * them together. A --set goes through applyStateAssignment(), which finds the name in the table of
 * stateFields() and lets that entry check and store the value. The assignments are also kept as
 * text, in order, and requestedState() replays them over the plain options, so the parser,
 * sheetFits() and main reach the same state. A refusal comes back as false with the reason in a
 * string.
 */
#include "tools/lumivale-render/render_options.h"

#include <cmath>
#include <functional>
#include <limits>
#include <sstream>
#include <vector>

#include "app/command_line.h"
#include "app/model_options.h"
#include "scene/phase_table.h"
#include "tools/common/command_line.h"
#include "tools/common/picture_output.h"
#include "tools/common/tool_session.h"
#include "tools/lumivale-render/contact_sheet.h"

// The limits in this text are typed by hand. A range changed in stateFields() or in the option
// readers below, or a new field, has to be carried over here as well, because nothing ties the two
// together.
const char* const renderUsage =
    "usage: lumivale-render [options] --out FILE.bmp|FILE.png\n"
    "\n"
    "Draws one frame of the demo on a headless context and writes it as the demo's F12\n"
    "screenshot would be written for the same state and size.\n"
    "\n"
    "  --data DIR          the asset folder (default: ./data when it holds init.txt or\n"
    "                      font.bmp, else the data/ beside the program)\n"
    "  --model FILE        a model in place of the folder's: a 3DS file, or any format\n"
    "                      assimp reads (OBJ, glTF, Collada, STL, PLY, ...); its textures,\n"
    "                      normal maps and height maps are looked for beside it\n"
    "  --fit on|off        on (default): the --model is scaled and moved to the built-in\n"
    "                      model's size and place; off: it keeps its own units, and the\n"
    "                      camera and the light follow its size\n"
    "  --up z|y            the --model file's up axis (default: its format's: z for 3DS\n"
    "                      files, y for the others; y for 3DS files converted from Y-up\n"
    "                      formats)\n"
    "  --globe-texture FILE  the globe's picture in place of the folder's (BMP, TGA, JPEG, PNG)\n"
    "  --height-map FILE   the globe's height map in place of the folder's (the same formats)\n"
    "  --view globe|model  what is shown, in any case (default: model)\n"
    "  --mode M            lighting mode 1 to 5 (default: 5)\n"
    "  --phase P           phase of the mode, 1 to its last (default: the last)\n"
    "  --size WxH          picture size, at most 16384 a side (default: the settings file's,\n"
    "                      else 800x600; 400x300 for each picture of a sheet)\n"
    "  --language en|sk    language of the texts (default: the settings file's)\n"
    "  --set NAME=VALUE    a field of the demo state that a key changes, in the range its key\n"
    "                      keeps (the exponent and the bands stop at 100 and 500, where one\n"
    "                      picture still takes seconds); repeatable, applied in order after\n"
    "                      --view, --mode, --phase, --renderer and --fixes:\n"
    "                        showModel                 true or false (O; as --view)\n"
    "                        cameraType                the globe camera, V's turns: 1 walk,\n"
    "                                                  257 walk & orbit, 259 fly & orbit\n"
    "                        mouseModeQ3               true (q3) or false (3ds) (C)\n"
    "                        mode                      1 to 5 (space; as --mode)\n"
    "                        phase                     1 to 9, at most the mode's last (digits;\n"
    "                                                  as --phase)\n"
    "                        ambient, specular         0 to 1\n"
    "                        specularExponent          1 to 100\n"
    "                        dot3Strength              above 0, any finite number (M, N in\n"
    "                                                  mode 2)\n"
    "                        divisionN                 3 to 500 (divisionM follows as 2 x N)\n"
    "                        selectedParameter         0 ambient, 1 exponent, 2 specular (B)\n"
    "                        globeLightPosition, modelLightPosition   x,y,z (L)\n"
    "                        lightRotating             true or false (K; the light then moves\n"
    "                                                  with the frames drawn before the picture)\n"
    "                        renderer                  fixed, twin or difference (G; as\n"
    "                                                  --renderer)\n"
    "                        fixes                     none, cube or cube+levels (U; as\n"
    "                                                  --fixes)\n"
    "  --renderer R        fixed (default), twin (the GLSL pass) or difference (|fixed - twin|\n"
    "                      x 8); also for --sheet\n"
    "  --fixes F           the fixed recipes' fixes: none (default), cube (a normalisation\n"
    "                      cube map renormalises the light and half vectors per pixel) or\n"
    "                      cube+levels (and the normal maps' mipmap levels scaled back to\n"
    "                      unit length); also for --sheet and every renderer; needs\n"
    "                      GL_ARB_texture_cube_map\n"
    "  --text              keep the status lines (a screenshot never shows them)\n"
    "  --help-page         the frame with H held: the help page over it, with the status\n"
    "                      lines (implies --text)\n"
    "  --frame-rate N      time the frames by a steady clock of N frames per second, 1 to\n"
    "                      24: the corner shows N and a turning light moves the same on\n"
    "                      every run (default: the real clock)\n"
    "  --sheet             every phase of every mode of the view in one labelled sheet,\n"
    "                      at most 16384 pixels a side (a --size of at most 2333x3251)\n"
    "  --out FILE          where the picture goes: a name ending in .bmp writes a 24-bit BMP,\n"
    "                      .png a PNG; the folder must exist. The picture is made beside it\n"
    "                      and takes the name only when complete; a name that holds a folder,\n"
    "                      a link or anything but a regular file is left alone\n"
    "  --help              this text\n"
    "  --version           the version of the program\n"
    "\n"
    "Exit status: 0 written, 1 the picture could not be made or written, 2 bad command line\n"
    "(a --data that names no folder included).\n";

namespace {

// Each part must be a number by parseWholeFloat's rules, so "1,,3" fails on its empty part and "1,
// 2,3" on the blank before the 2. With only two parts, as in "1,2", the third getline finds
// nothing. The components are written one after another, so a bad y leaves x already changed;
// callers pass a vector they can throw away.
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

// A stream drops trailing zeros, so a limit of 1.0f reads as "1" in a message, where
// std::to_string would give "1.000000".
std::string numberText(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// Sets one field from the text of its value; false with the reason, the state untouched.
using ApplyValue =
    std::function<bool(const std::string& value, DemoState& state, std::string& error)>;

// One row of the --set table. The name is a bare pointer that is not owned, so it has to outlive
// the row; the rows below use string literals. The limits of a field live inside its apply
// function, which is why the lookup needs nothing but the name.
struct StateField {
    const char* name;
    ApplyValue apply;
};

std::string refusal(const char* name, const std::string& what) {
    return std::string("--set ") + name + ": " + what;
}

// A field set by set when the text is one of its values: false and the state untouched when it
// is none, refused as "--set NAME: "VALUE" is not WHAT".
StateField oneOf(const char* name, const std::string& what,
                 const std::function<bool(const std::string& value, DemoState& state)>& set) {
    // The capture is by copy because the row outlives this call: what and set are references to
    // arguments that are gone once the table is built. The functions below that build rows the
    // same way depend on this too.
    return {name, [=](const std::string& value, DemoState& state, std::string& error) {
                if (!set(value, state)) {
                    error = refusal(name, quoted(value) + " is not " + what);
                    return false;
                }
                return true;
            }};
}

// A float field within [low, high] (low itself excluded when lowIncluded is false; an infinite
// high is no upper limit).
StateField floatIn(const char* name, float DemoState::*field, float low, bool lowIncluded,
                   float high) {
    // parseWholeFloat lets no inf or nan through, so with an infinite high the upper test is never
    // true and the message leaves out the upper limit. For example, dot3Strength=0 gives "0 is out
    // of range (above 0)", while ambient=1.5 gives "1.5 is out of range (from 0 to 1)".
    return {name, [=](const std::string& value, DemoState& state, std::string& error) {
                float number = 0.0f;
                if (!parseWholeFloat(value, number)) {
                    error = refusal(name, quoted(value) + " is not a number");
                    return false;
                }
                const bool aboveLow = lowIncluded ? number >= low : number > low;
                if (!aboveLow || number > high) {
                    const std::string upper = std::isinf(high) ? "" : " to " + numberText(high);
                    error = refusal(name, value + " is out of range (" +
                                              (lowIncluded ? "from " : "above ") + numberText(low) +
                                              upper + ")");
                    return false;
                }
                // Reached only after both checks, so a refused value leaves the field as it was.
                state.*field = number;
                return true;
            }};
}

StateField intIn(const char* name, int DemoState::*field, int low, int high) {
    // Both limits are included: mode=5 is stored and mode=6 gives "--set mode: 6 is out of range
    // (1 to 5)". Text that is no int at all, such as "2.5" or a number too large for one, gets the
    // other message.
    return {name, [=](const std::string& value, DemoState& state, std::string& error) {
                int number = 0;
                if (!parseWholeInt(value, number)) {
                    error = refusal(name, quoted(value) + " is not a whole number");
                    return false;
                }
                if (number < low || number > high) {
                    error = refusal(name, value + " is out of range (" + std::to_string(low) +
                                              " to " + std::to_string(high) + ")");
                    return false;
                }
                state.*field = number;
                return true;
            }};
}

StateField truth(const char* name, bool DemoState::*field) {
    // The words are matched exactly, so "True", "1" and "on" are refused, unlike the value of
    // --view, which is taken in any case.
    return oneOf(name, "true or false", [field](const std::string& value, DemoState& state) {
        if (value != "true" && value != "false") {
            return false;
        }
        state.*field = value == "true";
        return true;
    });
}

StateField position(const char* name, Vector3 DemoState::*field) {
    return oneOf(name, "x,y,z", [field](const std::string& value, DemoState& state) {
        // Read into a local first, because parseVector may have written some components by the
        // time it fails. The state gets all three or none.
        Vector3 read(0.0f, 0.0f, 0.0f);
        if (!parseVector(value, read)) {
            return false;
        }
        state.*field = read;
        return true;
    });
}

// field, and then what follows in the state from its new value.
StateField followedBy(const StateField& field, const std::function<void(DemoState&)>& then) {
    // The then step runs only after the value was accepted, so a refused one changes neither
    // field. With divisionN=100 the inner row stores 100 and then sets divisionM to 200. Only the
    // inner row's name and apply are taken, so a temporary row may be passed.
    return {field.name, [apply = field.apply, then](const std::string& value, DemoState& state,
                                                    std::string& error) {
                if (!apply(value, state, error)) {
                    return false;
                }
                then(state);
                return true;
            }};
}

// A choice given by its own option (--NAME) and as a field (--set NAME=): its reader and the
// names it takes, spelled once for the messages of both.
template <typename Choice>
struct NamedChoice {
    const char* name;
    bool (*fromName)(const std::string& text, Choice& choice);
    const char* accepted;
};

const NamedChoice<RendererChoice> rendererChoice = {"renderer", rendererFromName,
                                                    "fixed, twin or difference"};
const NamedChoice<FixChoice> fixesChoice = {"fixes", fixFromName, "none, cube or cube+levels"};

// The option's reader: "--NAME takes NAMES, not "VALUE"" when value names none.
template <typename Choice>
TakeValue choiceOption(const NamedChoice<Choice>& named, Choice& choice) {
    // Both captures are references: the NamedChoice and the variable to fill must live until the
    // command line has been read. The two constants above last as long as the program, and the
    // variable is a member of the caller's options.
    return [&named, &choice](const std::string& value, std::string& reason) {
        if (!named.fromName(value, choice)) {
            reason = std::string("--") + named.name + " takes " + named.accepted + ", not " +
                     quoted(value);
            return false;
        }
        return true;
    };
}

// The field's: "--set NAME: "VALUE" is not NAMES".
template <typename Choice>
StateField choiceField(const NamedChoice<Choice>& named, Choice& (*in)(DemoState&)) {
    // The accessor is a plain function pointer because a choice sits one level down, in
    // state.rendering or state.fixes, where a pointer to a member of DemoState doesn't reach. A
    // lambda without captures converts to it only when Choice is spelled out, hence the explicit
    // template arguments in the table.
    return oneOf(named.name, named.accepted,
                 [&named, in](const std::string& value, DemoState& state) {
                     return named.fromName(value, in(state));
                 });
}

// The fields a key changes, each within the limits the key keeps. The exponent and the bands
// have no upper limit on the keys (one press is one step); here they stop where one picture
// still takes seconds, not hours.
const std::vector<StateField>& stateFields() {
    constexpr float noLimit = std::numeric_limits<float>::infinity();
    // Built once, on the first call, and shared by the lookup and by fieldNames(), so a new row is
    // accepted and listed as known at once. The row for phase can only hold it to 1 to 9: the last
    // phase depends on the mode, which a later argument may still change, so parseRenderOptions()
    // checks that at the end.
    static const std::vector<StateField> fields = {
        truth("showModel", &DemoState::showModel),
        oneOf("cameraType", "one of V's camera types: 1 walk, 257 walk & orbit, 259 fly & orbit",
              [](const std::string& value, DemoState& state) {
                  int type = 0;
                  // The number is compared whole, not flag by flag. A range check would not do,
                  // since the numbers between the three types, such as 2, must be refused.
                  if (!parseWholeInt(value, type) ||
                      (type != Walk && type != (Walk | Orbit) && type != (Fly | Orbit))) {
                      return false;
                  }
                  state.cameraType = type;
                  return true;
              }),
        truth("mouseModeQ3", &DemoState::mouseModeQ3),
        intIn("mode", &DemoState::mode, 1, 5),
        intIn("phase", &DemoState::phase, 1, 9),
        floatIn("ambient", &DemoState::ambient, 0.0f, true, 1.0f),
        floatIn("specular", &DemoState::specular, 0.0f, true, 1.0f),
        intIn("specularExponent", &DemoState::specularExponent, 1, 100),
        floatIn("dot3Strength", &DemoState::dot3Strength, 0.0f, false, noLimit),
        followedBy(intIn("divisionN", &DemoState::divisionN, 3, 500),
                   [](DemoState& state) { state.divisionM = 2 * state.divisionN; }),
        intIn("selectedParameter", &DemoState::selectedParameter, 0, 2),
        position("globeLightPosition", &DemoState::globeLightPosition),
        position("modelLightPosition", &DemoState::modelLightPosition),
        truth("lightRotating", &DemoState::lightRotating),
        choiceField<RendererChoice>(
            rendererChoice,
            [](DemoState& state) -> RendererChoice& { return state.rendering.choice; }),
        choiceField<FixChoice>(fixesChoice,
                               [](DemoState& state) -> FixChoice& { return state.fixes.choice; }),
    };
    return fields;
}

std::string fieldNames() {
    std::string names;
    for (const StateField& field : stateFields()) {
        // The separator goes before each name but the first, giving "showModel, cameraType, ..."
        // with no comma at the end.
        names += std::string(names.empty() ? "" : ", ") + field.name;
    }
    return names;
}

// The name of an assignment, or the whole text when it has no '='.
std::string assignedName(const std::string& assignment) {
    // Without an '=' find returns npos, and substr then runs to the end of the text.
    return assignment.substr(0, assignment.find('='));
}

}  // namespace

bool applyStateAssignment(const std::string& assignment, DemoState& state, std::string& error) {
    // Split at the first '=', so any later one belongs to the value. An empty value, as in
    // "ambient=", passes this point and is refused by the field's own reader.
    const size_t equals = assignment.find('=');
    if (equals == std::string::npos) {
        error = "--set takes NAME=VALUE, not " + quoted(assignment);
        return false;
    }
    const std::string name = assignment.substr(0, equals);
    // Names are compared exactly, case included. The first match decides: its refusal is the
    // answer, and the unknown name message below is left for names that match no row.
    for (const StateField& field : stateFields()) {
        if (name == field.name) {
            return field.apply(assignment.substr(equals + 1), state, error);
        }
    }
    error = "--set: unknown name " + quoted(name) + " (known: " + fieldNames() + ")";
    return false;
}

bool parseRenderOptions(int argc, const char* const* argv, RenderOptions& options,
                        std::string& error) {
    bool modeGiven = false;
    bool phaseGiven = false;
    // A scratch state against which each --set is tried as it is read, so a bad value is reported
    // at its own argument. It is dropped afterwards: it lacks --mode, --view and the other
    // options, which may still follow on the line.
    DemoState checked;
    CommandLineReader line;
    line.option("--data", storeIn(options.dataFolder));
    declareModelOptions(line, options.assets);
    line.option("--globe-texture", storeIn(options.assets.globeTexture));
    line.option("--height-map", storeIn(options.assets.globeHeightMap));
    line.option("--view", [&](const std::string& value, std::string& reason) {
        // Lower case is for the comparison only; the message quotes the value as it was typed.
        const std::string view = lowerCase(value);
        if (view != "globe" && view != "model") {
            reason = "--view takes globe or model, not " + quoted(value);
            return false;
        }
        options.showModel = view == "model";
        return true;
    });
    line.option("--mode", [&](const std::string& value, std::string& reason) {
        // The number goes straight into options before its range is tested, so after a refusal
        // options.mode may hold a value such as 9. Options are fit for use only when the parse
        // returned true.
        if (!parseWholeInt(value, options.mode) || options.mode < 1 || options.mode > 5) {
            reason = "--mode takes 1 to 5, not " + quoted(value);
            return false;
        }
        modeGiven = true;
        return true;
    });
    line.option("--phase", [&](const std::string& value, std::string& reason) {
        // Only the lower limit can be tested here, because "--phase 3 --mode 2" is as good an
        // order as the reverse. The upper one waits until the final mode is known.
        if (!parseWholeInt(value, options.phase) || options.phase < 1) {
            reason = "--phase takes a phase from 1, not " + quoted(value);
            return false;
        }
        phaseGiven = true;
        return true;
    });
    line.option("--size", [&](const std::string& value, std::string& reason) {
        // Records that a size was asked for, since the default differs: main leaves the session
        // request's own size for a single frame and uses the sheet cell size for a sheet.
        options.sizeGiven = true;
        return takeSizeOption(value, maxPictureSide, options.width, options.height, reason);
    });
    line.option("--language", [&](const std::string& value, std::string& reason) {
        options.languageGiven = true;
        return parseLanguageOption(value, options.language, reason);
    });
    line.option("--set", [&](const std::string& value, std::string& reason) {
        // Kept as text in the order given, because requestedState() has to apply it again once the
        // options it overrides are all known. With a name given twice, the later value wins.
        options.assignments.push_back(value);
        return applyStateAssignment(value, checked, reason);
    });
    line.option("--renderer", choiceOption(rendererChoice, options.renderer));
    line.option("--fixes", choiceOption(fixesChoice, options.fixes));
    line.flag("--text", options.withText);
    line.flag("--help-page", options.helpPage);
    line.option("--frame-rate", [&](const std::string& value, std::string& reason) {
        if (!parseWholeInt(value, options.frameRate) || options.frameRate < 1 ||
            options.frameRate > maxSteadyFrameRate) {
            reason = "--frame-rate takes a whole number from 1 to " +
                     std::to_string(maxSteadyFrameRate) + ", not " + quoted(value);
            return false;
        }
        return true;
    });
    line.flag("--sheet", options.sheet);
    line.option("--out", storeIn(options.outFile));
    if (!line.read(argc, argv, options.request, error)) {
        return false;
    }
    // A request other than Run, such as --help, draws nothing, so it succeeds without --out and
    // skips the checks that follow.
    if (options.request != CommandLineRequest::Run) {
        return true;
    }

    // The --set texts are searched for names that do the work of --mode and --phase. "mode=2"
    // raises only setsModeOrPhase, and "phase=3" raises both; once raised, a flag stays so for the
    // later assignments.
    bool setsModeOrPhase = false;
    bool setsPhase = false;
    for (const std::string& assignment : options.assignments) {
        const std::string name = assignedName(assignment);
        setsPhase = setsPhase || name == "phase";
        setsModeOrPhase = setsModeOrPhase || setsPhase || name == "mode";
    }
    if (options.sheet && options.helpPage) {
        error = "--sheet draws its pictures as screenshots; drop --help-page";
        return false;
    }
    // From here on withText alone says whether the status lines are kept, so the code that writes
    // the frame needs no second test for the help page.
    options.withText = options.withText || options.helpPage;
    if (options.sheet && (modeGiven || phaseGiven || setsModeOrPhase)) {
        error = "--sheet draws every mode and phase; drop --mode, --phase and --set of either";
        return false;
    }
    // The phase is judged in the finished state, not by options.mode: "--mode 5 --phase 3 --set
    // mode=2" has to be measured against the phases of mode 2.
    const DemoState state = requestedState(options);
    // Tested only when a phase was given; otherwise requestedState() picks the mode's last one by
    // itself. The message names --set phase when both were used, since the assignment is applied
    // later and its value is the one that counts.
    if ((phaseGiven || setsPhase) && state.phase > phaseCount(state.mode)) {
        error = std::string(setsPhase ? "--set phase" : "--phase") + ": mode " +
                std::to_string(state.mode) + " has phases 1 to " +
                std::to_string(phaseCount(state.mode)) + ", not " + std::to_string(state.phase);
        return false;
    }
    if (options.outFile.empty()) {
        error = "--out FILE.bmp is missing";
        return false;
    }
    // The format follows from the ending of the name and is stored in options.outFormat, which
    // main later uses to choose how the picture is written.
    if (!pictureFormatFor(options.outFile, options.outFormat, error)) {
        error = "--out: " + error;
        return false;
    }
    // Last, because the size of a sheet depends on --size and the renderer together. A single
    // picture needs no such test, as --size has its own limit.
    return !options.sheet || sheetFits(options, error);
}

bool sheetFits(const RenderOptions& options, std::string& error) {
    // The cell size is chosen as main chooses it for the session, so both must change together or
    // the check would measure another sheet than the one drawn. The renderer comes from
    // requestedState() and not from options.renderer, because "--set renderer=difference" changes
    // the layout just as --renderer does.
    const SheetLayout layout =
        sheetLayout(options.sizeGiven ? options.width : defaultSheetCellWidth,
                    options.sizeGiven ? options.height : defaultSheetCellHeight,
                    requestedState(options).rendering.choice == RendererChoice::Difference);
    const int width = sheetWidth(layout);
    const int height = sheetHeight(layout);
    // Each side is held to the limit on its own, and a side of exactly maxPictureSide still fits.
    // The message gives the cell size as well as the sheet's, since the cell is what --size sets.
    if (width <= maxPictureSide && height <= maxPictureSide) {
        return true;
    }
    error = "--sheet: pictures of " + std::to_string(layout.cellWidth) + "x" +
            std::to_string(layout.cellHeight) + " make a sheet of " + std::to_string(width) + "x" +
            std::to_string(height) + ", above the limit of " + std::to_string(maxPictureSide) +
            " pixels a side (give a smaller --size)";
    return false;
}

// Depends on nothing but options, so repeated calls give equal states. The plain options go in
// first and the assignments over them: "--mode 3 --set mode=4" draws mode 4, wherever the two
// stand on the line.
DemoState requestedState(const RenderOptions& options) {
    DemoState state;
    state.showModel = options.showModel;
    state.mode = options.mode;
    state.phase = options.phase;
    state.rendering.choice = options.renderer;
    state.fixes.choice = options.fixes;
    // The reasons are dropped because parseRenderOptions() has put each of these texts through the
    // same function already. Options filled in some other way would have a bad assignment skipped
    // without a word.
    std::string ignored;
    for (const std::string& assignment : options.assignments) {
        applyStateAssignment(assignment, state, ignored);
    }
    // 0 means that no phase was asked for; --set can't produce it, as its range starts at 1. This
    // has to follow the loop: with "--mode 1 --set mode=5" the last phase of mode 5 is wanted, not
    // that of mode 1.
    if (state.phase == 0) {
        state.phase = phaseCount(state.mode);  // as after the space key
    }
    return state;
}
