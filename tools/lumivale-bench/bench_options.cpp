/*
 * Turns the bench's command line into a BenchOptions record and holds its help text. The first
 * word picks a row of the sections table, or the frames row when it names no section; that row
 * decides which options are declared to the CommandLineReader, and a word it does not take is
 * explained by searching the whole table. Counts typed by the user are collected apart from the
 * options, because three layers settle them once the line is read: the defaults, the --quick
 * preset, then the typed numbers. A line that is refused returns false before those layers are
 * applied.
 */
#include "tools/lumivale-bench/bench_options.h"

#include <algorithm>
#include <vector>

#include "app/model_options.h"
#include "tools/common/command_line.h"

// Kept by hand beside the sections table: an option added to a row there, or a flag declared in
// declareOptions, has to be added to its section's lines here as well, since nothing derives one
// from the other.
const char* const benchSynopsis =
    "usage: lumivale-bench [frames] [--data DIR] [--model FILE] [--fit on|off] [--up z|y]\n"
    "                      [--globe-texture FILE] [--height-map FILE] [--frames N]\n"
    "                      [--warmup N] [--repeat N] [--quick] [--json FILE]\n"
    "                      [--fail-on-missed]\n"
    "       lumivale-bench images [--runs N] [--quick] [--json FILE] [--fail-on-missed]\n"
    "       lumivale-bench model [--data DIR] [--model FILE] [--fit on|off] [--up z|y]\n"
    "                      [--repeat N] [--quick] [--json FILE] [--fail-on-missed]\n"
    "       lumivale-bench own [--data DIR] [--frames N] [--warmup N] [--repeat N]\n"
    "                      [--quick] [--json FILE] [--fail-on-missed]\n"
    "       lumivale-bench memory [--data DIR] [--quick] [--json FILE] [--fail-on-missed]\n"
    "       lumivale-bench startup [--program FILE] [--data DIR] [--launches N] [--outside]\n"
    "                      [--quick] [--json FILE] [--fail-on-missed]\n"
    "       lumivale-bench fidelity [--data DIR] [--model FILE] [--fit on|off] [--up z|y]\n"
    "                      [--globe-texture FILE] [--height-map FILE] [--markdown FILE]\n"
    "                      [--json FILE] [--fail-on-missed]\n"
    "       lumivale-bench --help | --version\n";

namespace {

// The numbers in this text are copies. The --quick counts and the 5 loads of the model section
// repeat what parseBenchOptions assigns, so a change there needs the same change here.
const char* const benchDetails =
    "\n"
    "Times the demo's own code on a headless llvmpipe context and holds each figure against a\n"
    "yardstick taken in the same run. Every section prints a table on standard output that\n"
    "ends with its goals (ratios within the run, each with its limit) and a last line\n"
    "\"N of M goals met\", and a progress line on standard error: rewritten in place on a\n"
    "terminal, one plain line per step otherwise. The figures vary from run to run, and more\n"
    "on a loaded machine: a goal missed once is worth a second run.\n"
    "\n"
    "frames (the default): every phase of both views at 800x600 against its display-list\n"
    "replay and a one-pass fill, the shader twin's frame beside the fixed frame for every\n"
    "phase of modes 2 to 5 (a twin goal each) and, where the fixed recipe is one pass, the\n"
    "twin's pass against its floor (a minimal GLSL program of the same picture from one\n"
    "vertex buffer, one draw per material), the start-up loads beside plain libjpeg decodes,\n"
    "the model load against assimp, and the globe texture's mipmapped upload, the normal-map\n"
    "regeneration of a strength step and the scene construction against the decodes,\n"
    "conversions and level-0 texture stores they cannot do without; then the fixes: each\n"
    "phase's fixed frame with both fixes against the frame without, the normal map's build\n"
    "with renormalised levels against the build without, the difference view's frame with\n"
    "its live figures against the frame without, and the fidelity figures below.\n"
    "  --data DIR     the asset folder (default: ./data when it holds init.txt or font.bmp,\n"
    "                 else the data/ beside the program)\n"
    "  --model FILE   a model in place of the folder's: 3DS or any format assimp reads\n"
    "                 (its textures beside it)\n"
    "  --fit on|off   on (default): the --model is fitted to the built-in model's size\n"
    "                 and place; off: it keeps its own units\n"
    "  --up z|y       the --model file's up axis (default: its format's, z for 3DS, y for\n"
    "                 the others)\n"
    "  --globe-texture FILE  the globe's picture in place of the folder's (BMP, TGA, JPEG, PNG)\n"
    "  --height-map FILE     the globe's height map in place of the folder's (the same formats)\n"
    "  --frames N     timed frames per phase (default: 60)\n"
    "  --warmup N     untimed frames before them (default: 10)\n"
    "  --repeat N     timed runs of each load (default: 7)\n"
    "  --quick        a short run for CI: 5 frames, 2 warm-up, 2 runs per load\n"
    "\n"
    "images: writes a 2048x1024 height map as grey and colour JPEG, 24-bit BMP and 24-bit TGA\n"
    "into a scratch folder (in TMPDIR, else /tmp; removed however the run ends, SIGINT and\n"
    "SIGTERM included) and times, in rounds that interleave them, the plain libjpeg\n"
    "decode, readJpeg, makeNormalMap, Texture::loadNormalMap (mipmapped), the upload alone,\n"
    "readBmp, readTga and stb_image's decodes of the same files: median, fastest, slowest.\n"
    "  --runs N       rounds timed after one warm-up round (default: 15)\n"
    "  --quick        2 rounds\n"
    "\n"
    "model: the load (reader, smooth normals, tangent frames) of writer-made 3DS grids of\n"
    "25 000, 50 000, 100 000 and 200 000 faces (written into a scratch folder as for\n"
    "images), whose time per face shows whether loading stays linear, and of the default\n"
    "model with its textures; the best load counts.\n"
    "  --data DIR     the asset folder of the default model (as for frames)\n"
    "  --model FILE   the default model (default: 024model/model.3ds in the asset folder;\n"
    "                 without either, that row is skipped)\n"
    "  --fit on|off, --up z|y   how the --model is placed, as for frames\n"
    "  --repeat N     loads per figure (default: 5)\n"
    "  --quick        1 load per figure\n"
    "\n"
    "own: what a model of your own costs, as --model draws it. Writer-made walls 100 times\n"
    "the built-in model's size: the load of 100 000 faces fitted (reader, fit, normals, the\n"
    "flat normal map's textures and frames, tangent frames) against the same load as read\n"
    "and assimp's import of the file; the import of the same walls as an OBJ into the model\n"
    "data against assimp's import of it alone, with the same steps; and the frames of 2.3 and\n"
    "5.3 (50 000 faces, 800x600) of a textured wall fitted, the same in its own units and an\n"
    "untextured one, taken in turn.\n"
    "  --data DIR     the asset folder of the scene around them (as for frames)\n"
    "  --frames N     timed frames per scene and phase (default: 60)\n"
    "  --warmup N     untimed frames before them (default: 10)\n"
    "  --repeat N     timed loads of each (default: 7)\n"
    "  --quick        5 frames, 2 warm-up, 2 loads\n"
    "\n"
    "memory: the peak resident set of lumivale-render drawing with a 9000x9000 colour JPEG it\n"
    "writes into a scratch folder (as for images): as the globe texture, as a model's texture\n"
    "that is its own height map, and beside a bump map of its size; each against the picture's\n"
    "decoded bytes (at most 4), with the same drawings from the folder's own files beside them.\n"
    "  --data DIR     the asset folder lumivale-render draws from (as for frames)\n"
    "  --quick        the globe texture alone\n"
    "\n"
    "startup: the demo launched again and again, each time in a new process in a fresh working\n"
    "folder whose data/ is the asset folder, with dialogs off (a window) and\n"
    "LUMIVALE_TIMESTAMPS=1, on DISPLAY or, without one, on an Xvfb of its own; each launch is\n"
    "ended once its first frame is drawn. Median times after the launch of the GL context, the\n"
    "capability probe, the start screen, the scene and the first drawn frame.\n"
    "  --program FILE  the program launched (default: the lumivale beside this tool)\n"
    "  --data DIR     the asset folder (as for frames)\n"
    "  --launches N   timed launches after one untimed (default: 15)\n"
    "  --outside      also time the start screen and the first frame by the window's picture,\n"
    "                 read back from the X server; times builds that print no timestamps too\n"
    "  --quick        3 launches\n"
    "\n"
    "fidelity: for every phase of modes 2 to 5 of both views at 800x600, the mean and the\n"
    "largest |fixed - twin| of 255 over the object's pixels (the difference view's figures)\n"
    "with no fix, with the normalisation cube map and with both fixes, and the goals they\n"
    "are held to. The pictures do not depend on the machine: every run gives the same\n"
    "figures. Needs the shader twin and GL_ARB_texture_cube_map.\n"
    "  --data DIR, --model FILE, --fit on|off, --up z|y, --globe-texture FILE,\n"
    "  --height-map FILE   as for frames\n"
    "  --markdown FILE  the table and the goals as Markdown as well (docs/fidelity.md)\n"
    "\n"
    "Every section:\n"
    "  --json FILE    the same figures and goals for machines as well. The name is checked\n"
    "                 before the run starts (one that cannot be written ends the tool at once\n"
    "                 with status 1); the file is written when the figures are there, so a\n"
    "                 run that fails or is stopped leaves what was under the name as it was.\n"
    "  --fail-on-missed  end with status 1 when a goal is missed (the table and the JSON\n"
    "                 are still written)\n"
    "  --help         this text\n"
    "  --version      the version of the program\n"
    "\n"
    "Exit status: 0 done (goals met or not, unless --fail-on-missed), 1 the figures could not\n"
    "be taken, the JSON file cannot be written or, with --fail-on-missed, a goal was missed,\n"
    "2 bad command line (a --data that names no folder included).\n";

// One row per section: the word that selects it, the value it stands for in BenchOptions, and the
// options it accepts. Flags are not listed in valueOptions, because declareOptions adds them
// itself.
struct SectionName {
    const char* name;
    BenchSection section;
    std::vector<std::string> valueOptions;  // the options of this section that take a value
    bool takesQuick = true;                 // fidelity times nothing, so has no short run
};

// The first row is the default section, taken by index in parseBenchOptions, so frames has to stay
// first. A new row also needs its name in the unknown-section message and in the help, and each
// value option it lists needs a branch in declareOptions.
const SectionName sections[] = {
    {"frames",
     BenchSection::Frames,
     {"--data", "--model", "--fit", "--up", "--globe-texture", "--height-map", "--frames",
      "--warmup", "--repeat", "--json"}},
    {"images", BenchSection::Images, {"--runs", "--json"}},
    {"model", BenchSection::Model, {"--data", "--model", "--fit", "--up", "--repeat", "--json"}},
    {"own", BenchSection::Own, {"--data", "--frames", "--warmup", "--repeat", "--json"}},
    {"memory", BenchSection::Memory, {"--data", "--json"}},
    {"startup", BenchSection::Startup, {"--data", "--program", "--launches", "--json"}},
    {"fidelity",
     BenchSection::Fidelity,
     {"--data", "--model", "--fit", "--up", "--globe-texture", "--height-map", "--markdown",
      "--json"},
     false},
};

// Counts given on the line; -1 where none was.
struct GivenCounts {
    // Zero cannot mark a missing count, since --warmup 0 is a valid request; -1 lies below every
    // lower limit that takeCount is given, so it cannot be mistaken for a typed number.
    int frames = -1;
    int warmup = -1;
    int repeat = -1;
    int runs = -1;
    int launches = -1;
};

// Makes the handler that parses and checks one count. The option name and the lower limit are
// copied into it, but value is held by reference, so the integer must outlive the reading of the
// line. With low 1, "1" and "100000" pass while "0" and "100001" are refused; with low 0, as for
// --warmup, "0" passes too.
TakeValue takeCount(const std::string& option, int low, int& value) {
    return [option, low, &value](const std::string& text, std::string& error) {
        // The number is parsed straight into the target before its range is checked, so after a
        // refusal the target may hold a value outside the limits. parseBenchOptions does not use
        // the counts when the reading fails.
        if (!parseWholeInt(text, value) || value < low || value > 100000) {
            error = option + " takes a whole number from " + std::to_string(low) +
                    " to 100000, not " + quoted(text);
            return false;
        }
        return true;
    };
}

// Compares whole names, so the caller has to cut off any "=value" part first, as refusal does.
bool takesValue(const SectionName& section, const std::string& option) {
    return std::find(section.valueOptions.begin(), section.valueOptions.end(), option) !=
           section.valueOptions.end();
}

// The section's options on line: each value option of its table, and the flags every section
// has.
void declareOptions(const SectionName& section, CommandLineReader& line, BenchOptions& options,
                    GivenCounts& counts) {
    // The two handlers below capture this reference, which binds them to options.modelPlacement
    // itself and not to a local of this function. They therefore stay valid when the line is read
    // after declareOptions has returned, as long as options lives.
    ModelPlacement& placement = options.modelPlacement;
    const TakeValue takeFit = [&placement](const std::string& value, std::string& error) {
        return parseFitOption(value, placement.fit, error);
    };
    const TakeValue takeUp = [&placement](const std::string& value, std::string& error) {
        return parseUpOption(value, placement.up, error);
    };
    // Only the chosen row's options are declared, which is what makes --runs acceptable after
    // images and not after frames.
    for (const std::string& option : section.valueOptions) {
        // The last branch has no test of its own: it serves --repeat, the one option left over. A
        // value option added to the table without a branch here would be read as the repeat count.
        // --warmup is the only count whose lower limit is 0, as a run without warm-up frames is
        // allowed.
        TakeValue take = option == "--data"            ? storeIn(options.dataFolder)
                         : option == "--fit"           ? takeFit
                         : option == "--up"            ? takeUp
                         : option == "--json"          ? storeIn(options.jsonFile)
                         : option == "--markdown"      ? storeIn(options.markdownFile)
                         : option == "--model"         ? storeIn(options.modelFile)
                         : option == "--globe-texture" ? storeIn(options.globeTexture)
                         : option == "--height-map"    ? storeIn(options.globeHeightMap)
                         : option == "--frames"        ? takeCount(option, 1, counts.frames)
                         : option == "--warmup"        ? takeCount(option, 0, counts.warmup)
                         : option == "--program"       ? storeIn(options.program)
                         : option == "--runs"          ? takeCount(option, 1, counts.runs)
                         : option == "--launches"      ? takeCount(option, 1, counts.launches)
                                                       : takeCount(option, 1, counts.repeat);
        line.option(option, take);
    }
    // A flag takes no value, so it cannot come from the row's valueOptions and is tied to its
    // section here.
    if (section.section == BenchSection::Startup) {
        line.flag("--outside", options.outside);
    }
    // For fidelity the flag stays undeclared, so --quick is handled there like any other word the
    // section does not know.
    if (section.takesQuick) {
        line.flag("--quick", options.quick);
    }
    // Every section also takes --json, but that one carries a value and so comes from the rows of
    // the table.
    line.flag("--fail-on-missed", options.failOnMissed);
}

// The reason for a word the section does not take: another section's option, or nobody's.
std::string refusal(const SectionName& section, const std::string& word) {
    // Cuts "--runs=5" down to "--runs" so that it can match a table entry. Without an equals sign,
    // find returns npos and substr keeps the whole word.
    const std::string option = word.substr(0, word.find('='));
    // The first row that lists the option settles the answer, since the message names the section
    // in use and not the one the option belongs to: --launches after images gives "--launches is
    // not an option of 'lumivale-bench images'".
    for (const SectionName& other : sections) {
        if (takesValue(other, option)) {
            return option + " is not an option of 'lumivale-bench " + section.name + "'";
        }
    }
    // Quotes the word as it was typed, with any "=value" part, so that the user can find it on the
    // line.
    return "unknown option " + quoted(word);
}

}  // namespace

std::string benchUsage() {
    return std::string(benchSynopsis) + benchDetails;
}

bool parseBenchOptions(int argc, const char* const* argv, BenchOptions& options,
                       std::string& error) {
    // Skips the program name. With argc 3 the range runs from argv + 1 to argv + 3 and holds two
    // words; with argc 0 the min keeps the start at argv, so the range is empty and does not begin
    // past its end.
    std::vector<std::string> words(argv + std::min(argc, 1), argv + argc);
    const SectionName* section = &sections[0];
    // Only the first word can name a section. An empty word or one that starts with a dash leaves
    // the default row in place and stays in words for the reader, so "--quick" alone means a quick
    // frames run.
    if (!words.empty() && !words[0].empty() && words[0][0] != '-') {
        // Cleared so that a name matching no row can be told apart from the default.
        section = nullptr;
        for (const SectionName& candidate : sections) {
            if (words[0] == candidate.name) {
                // Points into the static table, so it stays valid for the handlers below; the
                // names differ, so one row at most matches.
                section = &candidate;
            }
        }
        if (section == nullptr) {
            // This list of names is written out by hand and has to follow the table.
            error = "unknown section " + quoted(words[0]) +
                    ": frames, images, model, own, memory, startup or fidelity";
            return false;
        }
        // The name has done its work; the reader is to see the options alone.
        words.erase(words.begin());
    }
    options.section = section->section;
    // Declared before the reader, and so destroyed after it, because the reader's handlers write
    // into these integers.
    GivenCounts counts;
    CommandLineReader line;
    declareOptions(*section, line, options, counts);
    // Captures the row's pointer by value, so the message names the section chosen above.
    line.describeUnknownOption(
        [section](const std::string& word) { return refusal(*section, word); });
    if (!line.read(words, options.request, error)) {
        return false;
    }
    // A model run repeats its loads 5 times by default, where the help gives 7 for frames and own.
    // It is set ahead of the two steps below so that --quick and a typed --repeat can still
    // replace it.
    if (options.section == BenchSection::Model) {
        options.repeat = 5;
    }
    // Sets every count whatever the section is; the fields that a section has no option for are
    // simply overwritten too.
    if (options.quick) {
        options.frames = 5;
        options.warmup = 2;
        // The help promises one load per figure for a quick model run and two for the other
        // sections that repeat loads.
        options.repeat = options.section == BenchSection::Model ? 1 : 2;
        options.runs = 2;
        options.launches = 3;
    }
    // Typed counts come last, so they win over --quick wherever either stands on the line:
    // "--frames 20 --quick" gives 20 frames, 2 warm-up frames and 2 repeats. The test is >= 0 and
    // not > 0 so that --warmup 0 is honoured; a count left at -1 keeps the preset or the default.
    options.frames = counts.frames >= 0 ? counts.frames : options.frames;
    options.warmup = counts.warmup >= 0 ? counts.warmup : options.warmup;
    options.repeat = counts.repeat >= 0 ? counts.repeat : options.repeat;
    options.runs = counts.runs >= 0 ? counts.runs : options.runs;
    options.launches = counts.launches >= 0 ? counts.launches : options.launches;
    return true;
}
