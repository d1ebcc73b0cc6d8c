// A screenshot whose file cannot be created gives up without touching what stands under the
// chosen name.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include "scene/screenshot.h"
#include "tests/support/headless_gl.h"
#include "tests/support/temp_dir.h"

namespace {
bool pathExists(const std::string& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0;
}

void fillTheSeriesBefore(int last) {
    for (int i = 0; i < last; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "screen%03d.bmp", i);
        std::ofstream(name) << "x";
    }
}
}  // namespace

using ScreenshotFile = HeadlessGlTest;

TEST_F(ScreenshotFile, ANameThatCannotBeWrittenIsLeftAsItWas) {
    struct Case {
        const char* label;
        std::function<void()> prepare;  // in the working directory
        const char* chosen;
    };
    const Case cases[] = {
        {"a link into a folder that is gone",
         [] { ASSERT_EQ(symlink("unplugged/shots/screen000.bmp", "screen000.bmp"), 0); },
         "screen000.bmp"},
        {"the last name of a full series is a folder",
         [] {
             fillTheSeriesBefore(998);
             ASSERT_EQ(mkdir("screen998.bmp", 0700), 0);
         },
         "screen998.bmp"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        ScopedWorkingDirectory inDir(dir.path());
        c.prepare();
        ASSERT_EQ(nextScreenshotName(""), c.chosen) << c.label;
        EXPECT_EQ(captureScreenshot("", width, height), "") << c.label;
        EXPECT_TRUE(pathExists(c.chosen)) << c.label << ": the capture removed it";
    }
}
