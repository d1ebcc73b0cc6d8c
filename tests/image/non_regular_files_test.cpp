// A picture path that names a FIFO, a folder or a device reads as a missing file, at once.

#include <gtest/gtest.h>

#include "image/image.h"
#include "tests/support/non_regular_paths.h"

TEST(NonRegularFiles, ReadAsMissingPicturesWithoutBlocking) {
    TempDir dir;
    for (const char* name : {"picture.bmp", "picture.tga", "picture.jpg"}) {
        for (const NonRegularPath& path : nonRegularPaths(dir, name)) {
            EXPECT_EQ(runInWatchedChild([&] { return readImageFile(path.path).empty(); }), "")
                << path.label << " named " << name;
        }
    }
}
