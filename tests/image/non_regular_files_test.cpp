// A picture path that names a FIFO, a folder or a device yields no image at once, and says
// what is there instead of a file.

#include <gtest/gtest.h>

#include "image/image.h"
#include "tests/support/non_regular_paths.h"

// Puts a FIFO, a folder and a device where a picture is expected and reads each through the image
// reader in a watched child, because opening a FIFO that has no writer can block and would hang
// the whole run. The first test tries four extensions and asks only for an empty image; the second
// uses one extension and checks the fault and its exact wording.
TEST(NonRegularFiles, ReadAsMissingPicturesWithoutBlocking) {
    TempDir dir;
    for (const char* name : {"picture.bmp", "picture.tga", "picture.jpg", "picture.png"}) {
        for (const NonRegularPath& path : nonRegularPaths(dir, name)) {
            EXPECT_EQ(runInWatchedChild([&] { return readImageFile(path.path).empty(); }), "")
                << path.label << " named " << name;
        }
    }
}

TEST(NonRegularFiles, SayWhatIsThereInstead) {
    TempDir dir;
    const struct {
        const char* label;
        const char* reason;
    } expected[] = {
        {"a FIFO", "it is a FIFO, not a regular file"},
        {"a folder", "it is a folder, not a file"},
        {"a device", "it is a device, not a regular file"},
    };
    for (const NonRegularPath& path : nonRegularPaths(dir, "picture.png")) {
        // Rows are matched to paths by label, so a label here must equal the one nonRegularPaths
        // gives; a path without a row is not compared.
        for (const auto& e : expected) {
            if (path.label != e.label) {
                continue;
            }
            EXPECT_EQ(runInWatchedChild([&] {
                          const ImageProblem problem = readImageFileWithReason(path.path).problem;
                          return problem.fault == ImageFault::Unopenable &&
                                 problem.reason == e.reason;
                      }),
                      "")
                << path.label << ": expected \"" << e.reason << "\"";
        }
    }
}
