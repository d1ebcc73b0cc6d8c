// A picture file's header promises the picture's sides before any of its pixels: a short file
// that claims more than a picture may take is refused from the header alone, before anything is
// allocated for the pixels, and the reason names the limit, the same for every reader.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/picture_limit.h"
#include "tests/image/file_builders.h"
#include "tests/image/image_files.h"
#include "tests/support/child_process.h"
#include "tests/support/png_bytes.h"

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

// The limit in the reason of each reader that meets it, in the same words.
const char* const limitWords = ", more than the 512 MiB of pixels a picture may hold";

std::string inspectorErrors(const std::string& file, ChildProcess& inspect) {
    ChildProcess::Options options;
    options.errorFile = scratchPath("limit-errors.txt");
    EXPECT_TRUE(
        inspect.start({std::string(LUMIVALE_BUILD_DIR) + "/lumivale-inspect", file}, options))
        << inspect.error();
    EXPECT_TRUE(inspect.wait(60.0));
    return readWholeFile(options.errorFile);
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
    const ImageReadResult read = readImageFileWithReason(claimed);
    EXPECT_TRUE(read.image.empty());
    const std::string reason =
        std::string("it is too large: 16000 x 16000 pixels of 3 bytes need 733 MiB") + limitWords;
    EXPECT_EQ(read.problem.fault, ImageFault::TooLarge);
    EXPECT_EQ(read.problem.reason, reason);

    ChildProcess inspect;
    const std::string errors = inspectorErrors(claimed, inspect);
    EXPECT_EQ(inspect.status(), 1) << errors;
    EXPECT_EQ(errors, "lumivale-inspect: " + claimed + ": " + reason + "\n");
    // The tool itself with its libraries stays far below the 732 MiB of the claimed pixels.
    EXPECT_LT(inspect.peakKilobytes(), 128 * 1024) << errors;
}

// A PNG whose header promises width x height pixels of 8-bit channels, with a few bytes of
// pixel data.
Bytes headerOnlyPng(uint32_t width, uint32_t height, int colorType) {
    return pngOfChunks({pngChunk("IHDR", pngHeaderData(width, height, 8, colorType)),
                        pngChunk("IDAT", zlibStored({0, 0, 0, 0})), pngChunk("IEND", {})});
}

// A PNG's header is held to the same limit before its pixel data is inflated: sides that fit
// the 1 GiB one image may take but not the picture limit, grey to colour and alpha.
TEST(PictureLimit, APngHeaderBeyondTheLimitIsRefusedInTheSameWords) {
    const struct {
        const char* name;
        uint32_t width;
        uint32_t height;
        int colorType;
        const char* need;  // what the reason says the sides ask for
    } cases[] = {
        {"colour.png", 16000, 16000, 2, "16000 x 16000 pixels of 3 bytes need 733 MiB"},
        {"alpha.png", 11586, 11586, 6, "11586 x 11586 pixels of 4 bytes need 513 MiB"},
        {"grey.png", 23171, 23171, 0, "23171 x 23171 pixels of 1 byte need 513 MiB"},
    };
    for (const auto& c : cases) {
        const std::string path = scratchPath(c.name);
        writeBytes(path, headerOnlyPng(c.width, c.height, c.colorType));
        const ImageReadResult read = readImageFileWithReason(path);
        EXPECT_EQ(read.problem.fault, ImageFault::TooLarge) << c.name;
        EXPECT_EQ(read.problem.reason, std::string("it is too large: ") + c.need + limitWords);
    }
    // The largest grey square within the limit passes the check and is then refused only for
    // its data, which cannot hold it.
    const std::string within = scratchPath("within.png");
    writeBytes(within, headerOnlyPng(23170, 23170, 0));
    EXPECT_EQ(readImageFileWithReason(within).problem.fault, ImageFault::Damaged);

    ChildProcess inspect;
    const std::string path = scratchPath("colour.png");
    const std::string errors = inspectorErrors(path, inspect);
    EXPECT_EQ(inspect.status(), 1) << errors;
    EXPECT_EQ(errors, "lumivale-inspect: " + path + ": it is too large: " + cases[0].need +
                          limitWords + "\n");
}

}  // namespace
