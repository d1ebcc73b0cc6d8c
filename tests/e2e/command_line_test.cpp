// The demo as a user starts it: --help and a bad line need no display, and without --data it
// runs on the data/ beside the program from any folder.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/child_process.h"
#include "tests/support/real_window.h"
#include "tests/support/temp_dir.h"

namespace {

const std::string program = std::string(LUMIVALE_BUILD_DIR) + "/lumivale";

TEST(DemoCommandLine, HelpAndBadLinesNeedNoDisplay) {
    std::string output;
    const std::vector<std::string> noDisplay = {"DISPLAY=", "WAYLAND_DISPLAY="};
    EXPECT_EQ(runToEnd({program, "--help"}, noDisplay, output), 0);
    EXPECT_EQ(output.rfind("usage: lumivale [options]\n", 0), 0u) << output;
    EXPECT_NE(output.find("--model FILE "), std::string::npos) << output;
    EXPECT_EQ(runToEnd({program, "--version"}, noDisplay, output), 0);
    EXPECT_EQ(output.rfind("lumivale ", 0), 0u) << output;

    for (const std::vector<std::string>& line : {std::vector<std::string>{program, "--bogus"},
                                                 {program, "--width=1024"},
                                                 {program, "--size", "big"},
                                                 {program, "--language", "de"},
                                                 {program, "--data"},
                                                 {program, "--data", "/nonexistent/assets"}}) {
        EXPECT_EQ(runToEnd(line, noDisplay, output), 2) << line[1];
        EXPECT_TRUE(output.empty()) << "the usage goes to standard error: " << output;
    }
}

class RunningFromElsewhere : public RealWindowTest {
  protected:
    void runsAndEndsOnEscape(const std::string& folder) {
        ASSERT_TRUE(startDemoIn(folder, {"--window"}));
        unsigned long window = 0;
        ASSERT_TRUE(waitForWindow(window));
        expectEndsOnEscape(EscapePress::Tapped);
        EXPECT_EQ(demoErrors(), "");
    }
};

TEST_F(RunningFromElsewhere, TheRepositoryRoot) {
    runsAndEndsOnEscape(LUMIVALE_SOURCE_DIR);
}

TEST_F(RunningFromElsewhere, AnUnrelatedFolder) {
    TempDir unrelated;
    // A data/ folder of something else is no asset folder.
    unrelated.write("data/readme.txt", "not ours\n");
    runsAndEndsOnEscape(unrelated.path());
}

}  // namespace
