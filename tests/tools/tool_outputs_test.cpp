// Every output of every tool is written as the demo writes its screenshots: into a temporary
// file beside the name, renamed over it only when complete. A write that fails leaves the
// earlier file as it was, no temporary file or scratch folder behind, and one line that names
// the file and the reason; a name that holds a link, a folder or a FIFO is left alone.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/full_disk.h"
#include "tests/support/non_regular_paths.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/tool_runs.h"

namespace fs = std::filesystem;

namespace {

// One output of a tool. In the arguments, a word that starts with '@' stands for the folder
// the output goes in.
struct ToolOutput {
    std::string label;
    std::string tool;
    std::vector<std::string> arguments;
    std::string name;  // the output, inside its folder
    // Less than the output (or the capture it is made of), more than anything else the tool
    // writes on the way: its standard error, a sheet's cells.
    long long fileSizeLimit;
};

std::vector<ToolOutput> toolOutputs() {
    const std::string data = generatedData();
    const std::vector<std::string> frame = {"--data", data, "--view", "globe", "--size", "64x48"};
    auto with = [](std::vector<std::string> words, const std::vector<std::string>& more) {
        words.insert(words.end(), more.begin(), more.end());
        return words;
    };
    return {
        {"a frame as BMP", "lumivale-render", with(frame, {"--out", "@/frame.bmp"}), "frame.bmp",
         4096},
        {"a frame as PNG", "lumivale-render", with(frame, {"--out", "@/frame.png"}), "frame.png",
         4096},
        {"a frame with its texts", "lumivale-render",
         with(frame, {"--text", "--out", "@/text.bmp"}), "text.bmp", 4096},
        // The cells of 32 x 24 fit under the limit; the sheet does not.
        {"a contact sheet",
         "lumivale-render",
         {"--data", data, "--view", "globe", "--sheet", "--size", "32x24", "--out", "@/sheet.png"},
         "sheet.png",
         4096},
        {"a normal map",
         "lumivale-normalmap",
         {data + "/024model/BRICKbump.tga", "@/normals.bmp"},
         "normals.bmp",
         65536},
        {"raw pixels",
         "lumivale-inspect",
         {data + "/font.bmp", "--raw", "@/pixels.raw"},
         "pixels.raw",
         65536},
        {"a bench report",
         "lumivale-bench",
         {"--data", data, "--quick", "--frames", "1", "--warmup", "0", "--repeat", "1", "--json",
          "@/report.json"},
         "report.json",
         16384},
        // A complete set is there already; font.bmp is the first file it writes again.
        {"the generated assets", "make-assets", {"@"}, "font.bmp", 65536},
    };
}

// The folder as the output finds it: the generator's complete set, or nothing; then the
// earlier file under the output's name.
void prepare(const ToolOutput& output, const std::string& folder) {
    if (output.tool == "make-assets") {
        const ToolRun first = runTool("make-assets", {folder});
        ASSERT_EQ(first.status, 0) << first.errors;
    }
    std::ofstream(folder + "/" + output.name) << "the earlier " << output.name;
}

// The tool's one line that says why, after the progress lines a bench prints on the way.
void expectOneLineNamingTheReason(const ToolOutput& output, const std::string& path,
                                  const std::string& errors, int reason) {
    const std::vector<std::string> lines = linesOf(errors);
    ASSERT_FALSE(lines.empty()) << "no message";
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        EXPECT_EQ(lines[i].rfind("bench: [", 0), 0u) << "one line, not: " << errors;
    }
    const std::string& message = lines.back();
    EXPECT_EQ(message.rfind(output.tool + ": cannot write " + path + ": ", 0), 0u) << message;
    const std::string because = std::strerror(reason);
    ASSERT_GE(message.size(), because.size());
    EXPECT_EQ(message.substr(message.size() - because.size()), because) << message;
}

// The tool run on the prepared folder.
void expectNothingLost(const ToolOutput& output, const std::string& folder,
                       const ToolSurroundings& surroundings, int reason) {
    const auto before = folderState(folder);
    const ToolRun run = runToolIn(surroundings, output.tool, placedIn(output.arguments, folder));
    EXPECT_EQ(run.status, 1) << run.errors;
    expectOneLineNamingTheReason(output, folder + "/" + output.name, run.errors, reason);
    EXPECT_EQ(folderState(folder), before)
        << "the earlier file changed, or a temporary file or scratch folder was left";
}

// No root needed: the tool's files may not grow beyond its limit, so the write of the output
// fails part-way with EFBIG, as it fails with ENOSPC on a full disk.
TEST(ToolOutputs, AWriteThatFailsPartWayKeepsTheEarlierFileAndSaysWhy) {
    for (const ToolOutput& output : toolOutputs()) {
        TempDir work;
        ToolSurroundings surroundings;
        surroundings.fileSizeLimit = output.fileSizeLimit;
        surroundings.discardOutput = true;
        SCOPED_TRACE(output.label);
        prepare(output, work.path());
        expectNothingLost(output, work.path(), surroundings, EFBIG);
    }
}

// A real full disk, where the tests run as root: a small tmpfs with no room left.
TEST(ToolOutputs, AFullDiskKeepsTheEarlierFileAndSaysWhy) {
    for (const ToolOutput& output : toolOutputs()) {
        TempDir work;
        SmallTmpfs disk(work.path(), "8m");
        if (!disk.mounted()) {
            GTEST_SKIP() << "needs a small tmpfs, and mounting one failed (" << disk.reason()
                         << "): run the tests as root; "
                            "AWriteThatFailsPartWayKeepsTheEarlierFileAndSaysWhy checks the same "
                            "without root";
        }
        ToolSurroundings surroundings;
        surroundings.discardOutput = true;
        SCOPED_TRACE(output.label);
        prepare(output, work.path());
        disk.fillUp(".filler");
        expectNothingLost(output, work.path(), surroundings, ENOSPC);
    }
}

// The rule of F12: what stands under the name and is not a regular file the user may write
// (a link, even one to a file, a link that leads nowhere, a folder, a FIFO) is left as it is,
// and the tool says so before any work.
TEST(ToolOutputs, ANameThatHoldsAnythingButARegularFileIsLeftAlone) {
    for (const ToolOutput& output : toolOutputs()) {
        if (output.tool == "make-assets") {
            continue;  // its names are its own; the check is the one every output goes through
        }
        for (const ThingUnderAName& kind : thingsUnderAName()) {
            SCOPED_TRACE(output.label + " under " + kind.label);
            TempDir work;
            const std::string path = work.path() + "/" + output.name;
            kind.place(path);
            const auto before = folderState(work.path());
            const ToolRun run = runTool(output.tool, placedIn(output.arguments, work.path()));
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.errors,
                      output.tool + ": cannot write " + path + ": " + kind.reason + "\n");
            EXPECT_EQ(folderState(work.path()), before);
        }
    }
}

}  // namespace
