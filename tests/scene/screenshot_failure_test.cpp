// Screenshots on a full disk and in a read-only folder: the capture fails, says so in one line
// on standard error that names the file and the reason, and every file that was there stays
// as it was. The full disk is a small tmpfs where the tests run as root, and a limit on the
// size of the files the process writes everywhere, so that no machine skips the check.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "scene/screenshot.h"
#include "tests/support/child_process.h"
#include "tests/support/full_disk.h"
#include "tests/support/headless_gl.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {
std::string seriesName(int i) {
    char name[32];
    std::snprintf(name, sizeof name, "screen%03d.bmp", i);
    return name;
}

using ScreenshotFailure = HeadlessGlTest;

void expectOneLineNaming(const std::string& errors, const std::string& name, int reason) {
    const std::vector<std::string> lines = linesOf(errors);
    ASSERT_EQ(lines.size(), 1u) << errors;
    EXPECT_NE(lines[0].find(name), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(std::strerror(reason)), std::string::npos) << lines[0];
}
}  // namespace

// screen000 to screen998 exist, so the capture overwrites screen998.bmp; with no room for it,
// the earlier screen998.bmp must survive byte for byte.
void fillTheSeries() {
    for (int i = 0; i < 998; ++i) {
        std::ofstream(seriesName(i)) << i;
    }
    std::ofstream("screen998.bmp") << "BM the earlier screenshot";
}

// The capture in the working folder, with the process's files limited to fileSizeLimit bytes
// for its time when that is not -1.
void expectTheEarlierScreenshotKept(const std::string& folder, int width, int height,
                                    long long fileSizeLimit, int reason) {
    const auto before = folderState(folder);
    ASSERT_EQ(nextScreenshotName(""), "screen998.bmp");
    testing::internal::CaptureStderr();
    std::string written;
    {
        std::unique_ptr<FileSizeLimit> limit;
        if (fileSizeLimit >= 0) {
            limit = std::make_unique<FileSizeLimit>(fileSizeLimit);
        }
        written = captureScreenshot("", width, height);
    }
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(written, "");
    EXPECT_TRUE(folderState(folder) == before) << "a file changed, vanished or appeared";
    expectOneLineNaming(errors, "screen998.bmp", reason);
}

TEST_F(ScreenshotFailure, AFullDiskKeepsTheEarlierScreenshot) {
    TempDir dir;
    // 999 small files take a page each.
    SmallTmpfs disk(dir.path(), "5m");
    if (!disk.mounted()) {
        GTEST_SKIP() << "needs a small tmpfs, and mounting one failed (" << disk.reason()
                     << "): run the tests as root; AFileSizeLimitKeepsTheEarlierScreenshot "
                        "checks the same without root";
    }
    ScopedWorkingDirectory inDir(dir.path());
    fillTheSeries();
    disk.fillUp("filler");
    expectTheEarlierScreenshotKept(dir.path(), width, height, -1, ENOSPC);
}

// Without root the disk is full for the capture only: the process's files may not grow beyond
// 1000 bytes, less than the picture, more than the line that says so.
TEST_F(ScreenshotFailure, AFileSizeLimitKeepsTheEarlierScreenshot) {
    ASSERT_GT(54 + 3 * width * height, 1000) << "the picture must not fit under the limit";
    TempDir dir;
    ScopedWorkingDirectory inDir(dir.path());
    fillTheSeries();
    expectTheEarlierScreenshotKept(dir.path(), width, height, 1000, EFBIG);
}

TEST_F(ScreenshotFailure, AReadOnlyFolderWritesNothingAndSaysSo) {
    TempDir dir;
    SmallTmpfs disk(dir.path(), "1m");
    if (!disk.mounted()) {
        GTEST_SKIP() << "needs a small tmpfs to make read-only, and mounting one failed ("
                     << disk.reason() << "): run the tests as root";
    }
    ScopedWorkingDirectory inDir(dir.path());
    for (int i = 0; i < 3; ++i) {
        std::ofstream(seriesName(i)) << "picture " << i;
    }
    ASSERT_TRUE(disk.makeReadOnly()) << std::strerror(errno);
    const auto before = folderState(dir.path());
    ASSERT_EQ(nextScreenshotName(""), "screen003.bmp");

    testing::internal::CaptureStderr();
    const std::string written = captureScreenshot("", width, height);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(written, "");
    EXPECT_TRUE(folderState(dir.path()) == before);
    expectOneLineNaming(errors, "screen003.bmp", EROFS);
}

// On a folder with room the capture replaces screen998.bmp whole and leaves nothing beside it.
TEST_F(ScreenshotFailure, ASuccessfulCaptureLeavesNoTemporaryFile) {
    TempDir dir;
    ScopedWorkingDirectory inDir(dir.path());
    for (int i = 0; i < 999; ++i) {
        std::ofstream(seriesName(i)) << "x";
    }
    testing::internal::CaptureStderr();
    EXPECT_EQ(captureScreenshot("", width, height), "screen998.bmp");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    const auto after = folderState(dir.path());
    EXPECT_EQ(after.size(), 999u);
    ASSERT_EQ(after.count("screen998.bmp"), 1u);
    EXPECT_EQ(fs::file_size(dir.path() + "/screen998.bmp"),
              54u + size_t(width) * size_t(height) * 3);
}
