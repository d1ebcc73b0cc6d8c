// A JPEG file's header promises the picture's sides before any of its pixels: a short file that
// claims more than a picture may take is refused from the header alone, before anything is
// allocated for the pixels, and the message names the limit.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/picture_limit.h"
#include "tests/image/file_builders.h"
#include "tests/image/image_files.h"
#include "tests/support/child_process.h"

namespace {
using Bytes = std::vector<uint8_t>;

TEST(PictureLimit, HoldsUpToHalfAGibibyteOfPixels) {
    EXPECT_EQ(maxPictureBytes, uint64_t{512} << 20);
    EXPECT_TRUE(withinPictureLimit(9000, 9000, 3));
    EXPECT_TRUE(withinPictureLimit(16384, 16384, 1));   // 256 MiB of grey
    EXPECT_TRUE(withinPictureLimit(16384, 8192, 4));    // exactly the limit
    EXPECT_FALSE(withinPictureLimit(16384, 8193, 4));   // one row more
    EXPECT_FALSE(withinPictureLimit(16000, 16000, 3));  // 732 MiB
    EXPECT_FALSE(withinPictureLimit(uint64_t{1} << 40, 1, 1));
    EXPECT_EQ(pictureLimitText(), "512 MiB of pixels");
}

// The file of the fault: 3 KB of a small picture's JPEG, cut short, whose frame claims
// 16000 x 16000 colour pixels (732 MiB). Read by lumivale-inspect, whose own memory shows
// whether the pixels were allocated before the refusal (that would take it past 750 MiB).
TEST(PictureLimit, AShortJpegClaimingMoreIsRefusedBeforeItsPixelsAreAllocated) {
    const std::string small = scratchPath("limit-source.jpg");
    makeWithMagick(small, 256, 256, "rgb", noiseBytes(256 * 256 * 3, 31), "-quality 95");
    Bytes file = withJpegFrameSides(readBytes(small), 16000, 16000);
    ASSERT_GT(file.size(), 3000u);
    file.resize(3000);
    const std::string claimed = scratchPath("claims 16000 x 16000.jpg");
    writeBytes(claimed, file);
    EXPECT_TRUE(readImageFile(claimed).empty());

    ChildProcess inspect;
    ChildProcess::Options options;
    options.errorFile = scratchPath("limit-errors.txt");
    ASSERT_TRUE(
        inspect.start({std::string(LUMIVALE_BUILD_DIR) + "/lumivale-inspect", claimed}, options))
        << inspect.error();
    ASSERT_TRUE(inspect.wait(60.0));
    const std::string errors = readWholeFile(options.errorFile);
    EXPECT_EQ(inspect.status(), 1) << errors;
    EXPECT_NE(errors.find("512 MiB of pixels"), std::string::npos) << errors;
    // The tool itself with its libraries stays far below the 732 MiB of the claimed pixels.
    EXPECT_LT(inspect.peakKilobytes(), 128 * 1024) << errors;
}

}  // namespace
