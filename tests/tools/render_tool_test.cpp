// lumivale-render on the demo's own scene: the state it is given is the state it draws, the
// contact sheet is made of the screenshots of its states, and the program fails plainly.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "image/image.h"
#include "platform/input_state.h"
#include "scene/demo_state.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/session_requests.h"
#include "tests/tools/tool_runs.h"
#include "tools/common/tool_session.h"
#include "tools/lumivale-render/contact_sheet.h"

namespace fs = std::filesystem;

namespace {
// Letter keys are indexed by their ASCII codes.
constexpr int keyM = 'M';

DemoState globeMode2Phase3() {
    DemoState state;
    state.showModel = false;
    state.mode = 2;
    state.phase = 3;
    return state;
}

TEST(RenderTool, AStrengthGivenByNameDrawsWhatTwoMPressesDraw) {
    TempDir out;
    Image byKeys;
    Image byName;
    Image atStartUp;
    float reachedByKeys = 0.0f;
    {
        ToolSession session;
        std::string error;
        ASSERT_TRUE(session.open(capturingRequest(160, 120, out), error)) << error;
        session.demo() = globeMode2Phase3();
        atStartUp = screenshotOf(session, out, "start.bmp");
        for (int press = 0; press < 2; ++press) {
            session.input().keys[keyM] = 1;
            session.renderFrame();
            session.input().keys[keyM] = 0;
        }
        reachedByKeys = session.demo().dot3Strength;
        byKeys = screenshotOf(session, out, "keys.bmp");
    }
    {
        ToolSession session;
        std::string error;
        ASSERT_TRUE(session.open(capturingRequest(160, 120, out), error)) << error;
        session.demo() = globeMode2Phase3();
        session.demo().dot3Strength = reachedByKeys;
        // No key: the scene sees the strength differ from its map's and builds the map anew
        // before the frame draws anything. The frames the tool settles with come first, as
        // the key presses came first above.
        session.settle();
        byName = screenshotOf(session, out, "name.bmp");
        EXPECT_FALSE(session.loadFailed());
        EXPECT_EQ(session.demo().dot3Strength, reachedByKeys);
        EXPECT_EQ(session.demo().mode, 2) << "the state asked for is the state drawn";
        EXPECT_EQ(session.demo().phase, 3);
    }
    ASSERT_FALSE(byKeys.empty());
    EXPECT_EQ(byName.pixels, byKeys.pixels);
    EXPECT_NE(atStartUp.pixels, byKeys.pixels) << "a stronger map changes N.L";
}

TEST(RenderTool, EachSheetCellIsTheScreenshotOfItsStateUnderItsLabel) {
    TempDir out;
    ToolSession session;
    SessionRequest request = capturingRequest(96, 72, out);
    request.minimumContextWidth = 800;
    request.minimumContextHeight = 600;
    std::string error;
    ASSERT_TRUE(session.open(request, error)) << error;

    DemoState base = DemoState{};
    base.showModel = false;
    Image sheet;
    ASSERT_TRUE(drawContactSheet(session, base, sheet, error)) << error;
    SheetLayout layout;
    layout.cellWidth = 96;
    layout.cellHeight = 72;
    ASSERT_EQ(sheet.width, sheetWidth(layout));
    ASSERT_EQ(sheet.height, sheetHeight(layout));

    auto sheetPixel = [&](int x, int y, int channel) {
        return sheet.pixels[(static_cast<size_t>(y) * sheet.width + x) * 3 + channel];
    };
    auto cellOrigin = [&](int mode, int phase, int& x, int& y) {
        x = layout.gap + (phase - 1) * (layout.cellWidth + layout.gap);
        y = layout.gap +
            (layout.rows - mode) * (layout.cellHeight + layout.labelHeight + layout.gap);
    };
    const struct {
        int mode;
        int phase;
    } cells[] = {{1, 1}, {2, 4}, {3, 7}, {5, 3}};
    for (const auto& cell : cells) {
        session.demo() = base;
        session.demo().mode = cell.mode;
        session.demo().phase = cell.phase;
        const Image alone = screenshotOf(session, out, "cell.bmp");
        ASSERT_EQ(alone.width, layout.cellWidth);
        int x0 = 0;
        int y0 = 0;
        cellOrigin(cell.mode, cell.phase, x0, y0);
        // Frames of the same state may differ by a rounding step (the camera renormalises its
        // basis every frame), so a cell equals its screenshot within 1 per channel.
        EXPECT_LE(largestChannelDifference(sheet, x0, y0 + layout.labelHeight, alone), 1)
            << "mode " << cell.mode << " phase " << cell.phase;

        int bright = 0;
        for (int y = 0; y < layout.labelHeight; ++y) {
            for (int x = 0; x < layout.cellWidth; ++x) {
                bright += sheetPixel(x0 + x, y0 + y, 1) > 128;
            }
        }
        EXPECT_GT(bright, 20) << "the label of mode " << cell.mode << " phase " << cell.phase;
    }
    // Mode 2 has four phases: its fifth cell is background.
    int x0 = 0;
    int y0 = 0;
    cellOrigin(2, 5, x0, y0);
    EXPECT_EQ(sheetPixel(x0 + 40, y0 + 40, 0), sheetPixel(1, 1, 0));
}

// A scratch folder on another file system than the output (/dev/shm here) cannot hand its
// capture over by a rename: the same bytes are written beside the output and take its name,
// replacing the earlier file whole, and nothing is left behind on either side.
TEST(RenderTool, ACaptureOnAnotherFileSystemReachesItsNameWhole) {
    TempDir out;
    char pattern[] = "/dev/shm/lumivale-test-XXXXXX";
    struct stat shm {};
    struct stat tmp {};
    if (stat("/dev/shm", &shm) != 0 || stat(out.path().c_str(), &tmp) != 0 ||
        shm.st_dev == tmp.st_dev || mkdtemp(pattern) == nullptr) {
        GTEST_SKIP() << "needs a writable /dev/shm on another file system than " << out.path();
    }
    const std::string elsewhere = pattern;
    // Removed also when an assertion ends the test early.
    const std::unique_ptr<const char, void (*)(const char*)> removal(
        pattern, [](const char* folder) {
            std::error_code ignored;
            fs::remove_all(folder, ignored);
        });
    {
        ToolSession session;
        SessionRequest request = capturingRequest(61, 37, out);
        request.scratchFolderIn = elsewhere;
        std::string error;
        ASSERT_TRUE(session.open(request, error)) << error;
        const std::string path = out.path() + "/frame.bmp";
        std::ofstream(path) << "the earlier frame";
        ASSERT_TRUE(session.renderScreenshot(path, error)) << error;
        // 61 pixels of 3 bytes pad to 184 a row.
        EXPECT_EQ(fs::file_size(path), 54u + 184u * 37u);
        EXPECT_EQ(readBmp(path).width, 61);
        std::vector<std::string> left;
        for (const fs::directory_entry& entry : fs::directory_iterator(out.path())) {
            left.push_back(entry.path().filename().string());
        }
        EXPECT_EQ(left, std::vector<std::string>{"frame.bmp"});
    }
    EXPECT_TRUE(fs::is_empty(elsewhere)) << "the session's scratch folder went with it";
}

TEST(RenderTool, TheProgramWritesTheScreenshotLayoutAndLeavesNoStrayFiles) {
    TempDir work;
    // An odd width: rows are padded to four bytes in the file.
    const ToolRun run = runTool("lumivale-render",
                                {"--data", generatedData(), "--view", "globe", "--mode", "1",
                                 "--phase", "1", "--size", "123x45", "--out", "wire.bmp"},
                                work.path());
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::string written = work.path() + "/wire.bmp";
    EXPECT_EQ(run.output, written + "\n");
    EXPECT_EQ(fs::file_size(written), 54u + 372u * 45u);
    const Image picture = readBmp(written);
    EXPECT_EQ(picture.width, 123);
    EXPECT_EQ(picture.height, 45);
    const auto left = folderState(work.path());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left.begin()->first, "wire.bmp");
}

TEST(RenderTool, TheProgramFailsPlainlyWithTheReasonAndAnExitStatus) {
    TempDir work;
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string reason;
    } cases[] = {
        {{"--frobnicate"},
         2,
         "lumivale-render: unknown option '--frobnicate' (see lumivale-render --help)"},
        {{"--set", "specularExponent=0", "--out", "x.bmp"}, 2, "out of range (1 to 100)"},
        {{"--data", work.path() + "/none", "--out", "x.bmp"},
         2,
         "the data folder " + work.path() + "/none does not exist (see lumivale-render --help)"},
        {{"--data", work.path(), "--out", "x.bmp"}, 1, "the scene could not be built"},
        {{"--data", generatedData(), "--size", "32x32", "--out", work.path() + "/no/dir/x.bmp"},
         1,
         "cannot write " + work.path() + "/no/dir/x.bmp"},
    };
    for (const auto& c : cases) {
        const ToolRun run = runTool("lumivale-render", c.arguments, work.path());
        EXPECT_EQ(run.status, c.status) << c.arguments[0] << ": " << run.errors;
        EXPECT_NE(run.errors.find(c.reason), std::string::npos)
            << "wanted: " << c.reason << "\ngot: " << run.errors;
    }
    const ToolRun help = runTool("lumivale-render", {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("usage: lumivale-render"), std::string::npos);
    EXPECT_FALSE(fs::exists(work.path() + "/x.bmp"));
}

// The twin asked of an OpenGL without GLSL 1.20 (Mesa made to offer GL 1.3 and GLSL 1.10):
// the tool ends with 1 and its own last line says why, after the scene's message, once;
// nothing is written. (Mesa itself may complain about the GLSL version it was told to offer
// before that line.) The bench's twin frames say it alike.
TEST(RenderTool, ATwinThatNeedsGlslTheContextLacksIsRefusedSayingSo) {
    TempDir work;
    const std::string lacks = "the shader twin needs GLSL 1.20, which this OpenGL (1.3";
    const struct {
        std::string tool;
        std::vector<std::string> arguments;
        std::string says;
    } runs[] = {
        {"lumivale-render",
         {"--data", generatedData(), "--size", "32x24", "--renderer", "twin", "--out",
          work.path() + "/x.bmp"},
         "lumivale-render: the twin renderer is not available here: " + lacks},
        {"lumivale-render",
         {"--data", generatedData(), "--size", "32x24", "--renderer", "difference", "--out",
          work.path() + "/x.bmp"},
         "lumivale-render: the difference renderer is not available here: " + lacks},
        {"lumivale-bench",
         {"--data", generatedData(), "--quick", "--frames", "1", "--warmup", "0", "--repeat", "1",
          "--json", work.path() + "/x.json"},
         "lumivale-bench: the twin's frames cannot be timed here: " + lacks},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.says);
        ToolSurroundings surroundings;
        surroundings.setEnv = {"MESA_GL_VERSION_OVERRIDE=1.3", "MESA_GLSL_VERSION_OVERRIDE=110"};
        const ToolRun result = runToolIn(surroundings, run.tool, run.arguments);
        EXPECT_EQ(result.status, 1) << result.errors;
        const std::vector<std::string> lines = linesOf(result.errors);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back().rfind(run.says, 0), 0u) << result.errors;
        EXPECT_EQ(result.errors.find("see the messages above"), std::string::npos) << result.errors;
        // The scene's own message, as the demo's G key gives it, once.
        const std::string box =
            "Lumivale: The shader twin needs GLSL 1.20, which this OpenGL lacks: the picture stays "
            "fixed function.";
        const size_t first = result.errors.find(box);
        EXPECT_NE(first, std::string::npos) << result.errors;
        EXPECT_EQ(result.errors.find(box, first + 1), std::string::npos) << result.errors;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(work.path()), fs::directory_iterator()), 0)
        << "nothing is written";
}

TEST(RenderTool, TheViewIsNamedInAnyCase) {
    TempDir work;
    auto render = [&](const std::string& view) {
        const ToolRun run = runTool("lumivale-render",
                                    {"--data", generatedData(), "--view", view, "--mode", "3",
                                     "--size", "64x48", "--out", view + ".bmp"},
                                    work.path());
        EXPECT_EQ(run.status, 0) << view << ": " << run.errors;
        return readWholeFile(work.path() + "/" + view + ".bmp");
    };
    const std::string globe = render("globe");
    ASSERT_FALSE(globe.empty());
    EXPECT_EQ(render("Globe"), globe);
    EXPECT_EQ(render("GLOBE"), globe);
    EXPECT_NE(render("Model"), globe) << "the name chose the view";
}

// A field set by name is the same state as its own option: the same bytes.
TEST(RenderTool, AFieldSetByNameDrawsWhatItsOptionDraws) {
    TempDir work;
    auto render = [&](std::vector<std::string> arguments, const std::string& name) {
        arguments.insert(arguments.end(),
                         {"--data", generatedData(), "--size", "64x48", "--out", name});
        const ToolRun run = runTool("lumivale-render", arguments, work.path());
        EXPECT_EQ(run.status, 0) << name << ": " << run.errors;
        return readWholeFile(work.path() + "/" + name);
    };
    const std::string byOptions =
        render({"--view", "globe", "--mode", "3", "--phase", "4", "--renderer", "difference"},
               "options.bmp");
    ASSERT_FALSE(byOptions.empty());
    EXPECT_EQ(render({"--set", "showModel=false", "--set", "mode=3", "--set", "phase=4", "--set",
                      "renderer=difference"},
                     "names.bmp"),
              byOptions);
    EXPECT_NE(render({"--view", "globe", "--mode", "3", "--phase", "4"}, "fixed.bmp"), byOptions)
        << "the renderer chose the picture";
}

// The documentation's pictures come out the same on every run: a steady clock shows its own
// rate in the corner; the help page is the frame with H held.
TEST(RenderTool, ASteadyClockMakesTextPicturesRepeatAndTheHelpPageIsHeldH) {
    TempDir work;
    auto render = [&](std::vector<std::string> arguments, const std::string& name) {
        arguments.insert(arguments.end(),
                         {"--data", generatedData(), "--size", "200x150", "--out", name});
        const ToolRun run = runTool("lumivale-render", arguments, work.path());
        EXPECT_EQ(run.status, 0) << name << ": " << run.errors;
        return readBmp(work.path() + "/" + name);
    };
    const Image first = render({"--text", "--frame-rate", "20"}, "first.bmp");
    const Image second = render({"--text", "--frame-rate", "20"}, "second.bmp");
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.pixels, second.pixels);
    EXPECT_NE(render({"--text", "--frame-rate", "10"}, "slower.bmp").pixels, first.pixels)
        << "the corner shows the rate";
    const Image help = render({"--help-page", "--frame-rate", "20"}, "help.bmp");
    ASSERT_EQ(help.pixels.size(), first.pixels.size());
    // The panel darkens the picture below the status lines.
    long sumText = 0;
    long sumHelp = 0;
    for (int y = 0; y < first.height / 2; ++y) {
        for (int x = 0; x < first.width * 3; ++x) {
            sumText += first.pixels[static_cast<size_t>(y) * first.width * 3 + x];
            sumHelp += help.pixels[static_cast<size_t>(y) * first.width * 3 + x];
        }
    }
    EXPECT_LT(sumHelp, sumText);

    const ToolRun refused =
        runTool("lumivale-render", {"--frame-rate", "25", "--out", "x.bmp"}, work.path());
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.errors.find("--frame-rate takes a whole number from 1 to 24, not '25'"),
              std::string::npos)
        << refused.errors;
    const ToolRun sheet =
        runTool("lumivale-render", {"--sheet", "--help-page", "--out", "x.bmp"}, work.path());
    EXPECT_EQ(sheet.status, 2);
}

TEST(RenderTool, AnOversizedSheetIsRefusedBeforeAnythingIsDrawn) {
    TempDir work;
    // The asset folder is not there: a refusal that came after the start would name it.
    const ToolRun run = runTool(
        "lumivale-render",
        {"--data", work.path() + "/none", "--sheet", "--size", "4096x4096", "--out", "sheet.bmp"},
        work.path());
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.errors.find("make a sheet of 28720x20606, above the limit of 16384 pixels a "
                              "side"),
              std::string::npos)
        << run.errors;
    EXPECT_TRUE(fs::is_empty(work.path()));
}

}  // namespace
