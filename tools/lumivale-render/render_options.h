#pragma once
// The command line of lumivale-render: which state to draw, at which size, into which file.
// Parsing is plain data work, apart from the program, so every refusal can be checked.

#include <string>
#include <vector>

#include "app/cli/command_line_reader.h"
#include "platform/settings.h"
#include "scene/demo_state.h"
#include "scene/scene_context.h"
#include "tools/common/picture_output.h"

// The steady clock's rates --frame-rate takes: frames of 1/25 s or longer show their own rate in
// the corner at once, faster ones only once 0.2 s of them are averaged.
constexpr int maxSteadyFrameRate = 24;

// The size of each picture of a contact sheet when --size is not given.
constexpr int defaultSheetCellWidth = 400;
constexpr int defaultSheetCellHeight = 300;

struct RenderOptions {
    std::string dataFolder;  // empty: ./data, else the data/ beside the program
    AssetOverrides assets;   // --model, --fit, --up, --globe-texture, --height-map
    bool showModel = true;
    int mode = 5;
    int phase = 0;  // 0: the mode's last phase, as after the space key (unless a --set gives one)
    int width = 800;
    int height = 600;
    bool sizeGiven = false;
    bool languageGiven = false;
    Language language = Language::English;
    // The --set assignments in the order given, already checked by name and range.
    std::vector<std::string> assignments;
    RendererChoice renderer = RendererChoice::Fixed;
    FixChoice fixes = FixChoice::None;
    bool withText = false;
    bool helpPage = false;  // H held: the help page over the frame, with the texts
    int frameRate = 0;      // a steady clock of this many frames per second; 0: the real one
    bool sheet = false;
    std::string outFile;
    PictureFormat outFormat = PictureFormat::Bmp;  // from the ending of outFile
    CommandLineRequest request = CommandLineRequest::Run;
};

// Fills options from argv[1..]; false with a one-line reason in error (naming the option or the
// value) when the line cannot be used.
bool parseRenderOptions(int argc, const char* const* argv, RenderOptions& options,
                        std::string& error);

// Whether the contact sheet of these options stays within maxPictureSide on both sides; false
// with the sizes and the limit in error.
bool sheetFits(const RenderOptions& options, std::string& error);

// Applies one NAME=VALUE to a DemoState: the names are the fields a key changes, "renderer" for
// the renderer's choice and "fixes" for the fixes' (the light positions take x,y,z, the flags
// true or false). False with
// the reason when the name is unknown or the value is malformed or out of the range its key
// keeps; the state is then left as it was.
bool applyStateAssignment(const std::string& assignment, DemoState& state, std::string& error);

// The state the options ask for: the start-up state with the view, mode, phase, renderer, fixes
// and every assignment applied in order (the options have been checked, so this cannot fail).
DemoState requestedState(const RenderOptions& options);

extern const char* const renderUsage;
