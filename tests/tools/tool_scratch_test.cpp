// No tool needs TMPDIR: each works with it unset, empty, naming a file or a folder that is not
// there, and a scratch folder a tool makes for itself is gone after every end, a SIGINT or a
// SIGTERM in the middle of the work included.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wait_until.h"
#include "tests/tools/tool_runs.h"

namespace fs = std::filesystem;

namespace {

// One run of a tool; its arguments are placedIn a folder of the test's own, and
// made is what the run must leave in it.
struct ToolWork {
    std::string label;
    std::string tool;
    std::vector<std::string> arguments;
    std::string made;
};

void PrintTo(const ToolWork& work, std::ostream* out) {
    *out << work.label;
}

std::vector<std::string> entriesOf(const std::string& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// What TMPDIR holds for a run.
enum class Tmpdir { Unset, Empty, AFile, AMissingFolder, AFolder };

std::string tmpdirLabel(Tmpdir tmpdir) {
    switch (tmpdir) {
        case Tmpdir::Unset:
            return "unset";
        case Tmpdir::Empty:
            return "empty";
        case Tmpdir::AFile:
            return "a_file";
        case Tmpdir::AMissingFolder:
            return "a_missing_folder";
        case Tmpdir::AFolder:
            return "a_folder";
    }
    return "";
}

class WithoutTmpdir : public testing::TestWithParam<std::tuple<ToolWork, Tmpdir>> {};

TEST_P(WithoutTmpdir, TheToolWorksWhateverTmpdirHolds) {
    const ToolWork& work = std::get<0>(GetParam());
    const Tmpdir tmpdir = std::get<1>(GetParam());
    TempDir scratch;
    TempDir out;
    ToolSurroundings surroundings;
    surroundings.discardOutput = true;
    const std::string aFolder = scratch.path() + "/tmp";
    fs::create_directory(aFolder);
    switch (tmpdir) {
        case Tmpdir::Unset:
            surroundings.unsetEnv = {"TMPDIR"};
            break;
        case Tmpdir::Empty:
            surroundings.setEnv = {"TMPDIR="};
            break;
        case Tmpdir::AFile:
            surroundings.setEnv = {"TMPDIR=" + scratch.write("a-file", "not a folder")};
            break;
        case Tmpdir::AMissingFolder:
            surroundings.setEnv = {"TMPDIR=" + scratch.path() + "/none"};
            break;
        case Tmpdir::AFolder:
            surroundings.setEnv = {"TMPDIR=" + aFolder};
            break;
    }
    const ToolRun run = runToolIn(surroundings, work.tool, placedIn(work.arguments, out.path()));
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(fs::exists(out.path() + "/" + work.made)) << run.errors;
    EXPECT_EQ(entriesOf(aFolder), std::vector<std::string>{}) << "a scratch folder was left";
}

std::vector<ToolWork> toolWork() {
    const std::string data = generatedData();
    return {
        {"render_png",
         "lumivale-render",
         {"--data", data, "--size", "64x48", "--out", "@/frame.png"},
         "frame.png"},
        {"bench_frames",
         "lumivale-bench",
         {"--data", data, "--quick", "--frames", "1", "--warmup", "0", "--repeat", "1", "--json",
          "@/frames.json"},
         "frames.json"},
        {"bench_images",
         "lumivale-bench",
         {"images", "--quick", "--json", "@/images.json"},
         "images.json"},
        {"bench_model",
         "lumivale-bench",
         {"model", "--quick", "--data", data, "--json", "@/model.json"},
         "model.json"},
        {"bench_memory",
         "lumivale-bench",
         {"memory", "--quick", "--data", data, "--json", "@/memory.json"},
         "memory.json"},
        {"inspect_raw",
         "lumivale-inspect",
         {data + "/font.bmp", "--raw", "@/font.raw"},
         "font.raw"},
        {"normalmap",
         "lumivale-normalmap",
         {data + "/024model/BRICKbump.tga", "@/normals.png"},
         "normals.png"},
        {"make_assets", "make-assets", {"@/data"}, "data/024model/model.3ds"},
    };
}

INSTANTIATE_TEST_SUITE_P(EveryTool, WithoutTmpdir,
                         testing::Combine(testing::ValuesIn(toolWork()),
                                          testing::Values(Tmpdir::Unset, Tmpdir::Empty,
                                                          Tmpdir::AFile, Tmpdir::AMissingFolder,
                                                          Tmpdir::AFolder)),
                         [](const testing::TestParamInfo<std::tuple<ToolWork, Tmpdir>>& info) {
                             return std::get<0>(info.param).label + "_tmpdir_" +
                                    tmpdirLabel(std::get<1>(info.param));
                         });

// The scratch folder is in the folder watched (TMPDIR for the bench, the output's folder for
// lumivale-render); the signal comes once the tool is at work in it.
TEST(ScratchFolders, ASignalInTheMiddleOfTheWorkLeavesNoScratchFolder) {
    const std::string data = generatedData();
    const struct {
        const char* label;
        std::string tool;
        std::vector<std::string> arguments;  // '@': the folder watched
        bool inTmpdir;
        std::string atWork;  // a line of standard error once the scratch folder is in use
    } runs[] = {
        {"lumivale-bench images",
         "lumivale-bench",
         {"images", "--runs", "100000"},
         true,
         "images: round 1"},
        // Its scratch folder holds folders and the scratch folder of the lumivale-render it
        // measures, which the signal must end too.
        {"lumivale-bench memory",
         "lumivale-bench",
         {"memory", "--quick", "--data", data},
         true,
         "memory: globe texture"},
        {"lumivale-render --sheet",
         "lumivale-render",
         {"--data", data, "--sheet", "--size", "320x240", "--out", "@/sheet.png"},
         false,
         ""},
    };
    for (const auto& run : runs) {
        for (const int signalNumber : {SIGTERM, SIGINT}) {
            SCOPED_TRACE(std::string(run.label) + ", signal " + std::to_string(signalNumber));
            TempDir watched;
            TempDir streams;
            std::ofstream(watched.path() + "/earlier.txt") << "stays";
            ChildProcess child;
            ChildProcess::Options options;
            options.errorFile = streams.path() + "/err";
            if (run.inTmpdir) {
                options.setEnv = {"TMPDIR=" + watched.path()};
            }
            std::vector<std::string> argv = {builtProgram(run.tool)};
            for (const std::string& word : placedIn(run.arguments, watched.path())) {
                argv.push_back(word);
            }
            ASSERT_TRUE(child.start(argv, options)) << child.error();
            const bool atWork = waitUntil(
                [&] {
                    bool scratch = false;
                    for (const std::string& name : entriesOf(watched.path())) {
                        scratch = scratch || name != "earlier.txt";
                    }
                    return scratch &&
                           readWholeFile(options.errorFile).find(run.atWork) != std::string::npos;
                },
                60.0);
            ASSERT_TRUE(atWork) << "no scratch folder appeared: "
                                << readWholeFile(options.errorFile);
            ASSERT_EQ(kill(child.pid(), signalNumber), 0);
            ASSERT_TRUE(child.wait(30.0)) << "the tool went on after the signal";
            EXPECT_EQ(child.status(), 128 + signalNumber) << "the signal ends the tool as it would";
            EXPECT_EQ(entriesOf(watched.path()), std::vector<std::string>{"earlier.txt"});
        }
    }
}

}  // namespace
