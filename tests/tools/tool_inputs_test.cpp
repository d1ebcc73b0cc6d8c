// Every input of every tool, settings files and fonts included, is opened as the demo opens
// its files: a FIFO nobody writes to, a device or a link to one in a file's place ends the tool
// at once with a message that names it, instead of waiting for a writer for ever or reading
// /dev/zero until memory runs out.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "image/image.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/tool_runs.h"

namespace fs = std::filesystem;

namespace {

// Long enough for any tool to start a context and load the rest of its assets under the
// sanitizers; a tool that blocks never gets there.
constexpr double hangSeconds = 60.0;

TEST(ToolInputs, AFifoOrADeviceInAFilesPlaceEndsTheToolAtOnceWithAMessage) {
    TempDir work;
    const std::string data = generatedData();
    for (const char* name :
         {"fifo.jpg", "fifo.txt", "fifo.3ds", "fifo.bmp", "fonts/fifo.ttf", "settings/init.txt"}) {
        const std::string path = work.path() + "/" + name;
        fs::create_directories(fs::path(path).parent_path());
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path;
    }
    for (const char* name : {"zero.txt", "zero.jpg", "zero.3ds", "zero.tga"}) {
        ASSERT_EQ(symlink("/dev/zero", (work.path() + "/" + name).c_str()), 0);
    }
    for (const char* font : {"DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf"}) {
        ASSERT_EQ(symlink("fifo.ttf", (work.path() + "/fonts/" + font).c_str()), 0);
    }
    const struct {
        std::string tool;
        std::vector<std::string> arguments;  // placedIn the work folder
        std::string named;                   // in the message, '@' the work folder
    } runs[] = {
        {"lumivale-inspect", {"@/fifo.jpg"}, "@/fifo.jpg"},
        {"lumivale-inspect", {"@/fifo.txt"}, "@/fifo.txt"},
        {"lumivale-inspect", {"@/fifo.3ds"}, "@/fifo.3ds"},
        {"lumivale-inspect", {"@/zero.txt"}, "@/zero.txt"},
        {"lumivale-inspect", {"@/zero.jpg"}, "@/zero.jpg"},
        {"lumivale-inspect", {"@/zero.3ds"}, "@/zero.3ds"},
        {"lumivale-normalmap", {"@/fifo.bmp", "@/normals.bmp"}, "@/fifo.bmp"},
        {"lumivale-normalmap", {"@/zero.tga", "@/normals.bmp"}, "@/zero.tga"},
        {"lumivale-render",
         {"--data", data, "--model", "@/fifo.3ds", "--out", "@/x.bmp"},
         "@/fifo.3ds"},
        {"lumivale-render",
         {"--data", data, "--globe-texture", "@/fifo.jpg", "--out", "@/x.bmp"},
         "@/fifo.jpg"},
        {"lumivale-render",
         {"--data", data, "--height-map", "@/zero.jpg", "--out", "@/x.bmp"},
         "@/zero.jpg"},
        {"lumivale-bench",
         {"model", "--quick", "--model", "@/fifo.3ds"},
         "the model @/fifo.3ds is not a regular file"},
        {"lumivale-bench", {"--quick", "--data", data, "--height-map", "@/fifo.jpg"}, "@/fifo.jpg"},
        {"make-assets",
         {"--fonts", "@/fonts", "@/assets"},
         "cannot read the font @/fonts/DejaVuSansMono-Bold.ttf: it is not a regular file"},
        {"make-assets",
         {"@/settings"},
         "cannot read @/settings/init.txt: it is not a regular file"},
    };
    for (const auto& run : runs) {
        const std::vector<std::string> arguments = placedIn(run.arguments, work.path());
        SCOPED_TRACE(run.tool + " " + testing::PrintToString(arguments));
        const ToolRun result = runTool(run.tool, arguments, work.path(), hangSeconds);
        EXPECT_EQ(result.status, 1) << result.errors;
        std::string named = run.named;
        named.replace(named.find('@'), 1, work.path());
        EXPECT_NE(result.errors.find(named), std::string::npos) << result.errors;
    }
    EXPECT_FALSE(fs::exists(work.path() + "/normals.bmp"));
    EXPECT_FALSE(fs::exists(work.path() + "/x.bmp"));
}

// The settings file of a data folder is read as the demo reads it: a FIFO in its place counts
// as a missing file, and the picture is drawn with the default settings.
TEST(ToolInputs, ASettingsFileThatIsAFifoCountsAsMissing) {
    TempDir work;
    linkGeneratedData(work);
    const std::string settings = work.path() + "/data/init.txt";
    ASSERT_EQ(mkfifo(settings.c_str(), 0600), 0);
    const ToolRun run = runTool(
        "lumivale-render",
        {"--data", work.path() + "/data", "--view", "globe", "--out", work.path() + "/x.bmp"},
        work.path(), hangSeconds);
    EXPECT_EQ(run.status, 0) << run.errors;
    const Image picture = readBmp(work.path() + "/x.bmp");
    EXPECT_EQ(picture.width, 800) << "the default size";
    EXPECT_EQ(picture.height, 600);
}

}  // namespace
