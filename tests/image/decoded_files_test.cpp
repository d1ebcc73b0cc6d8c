// Files decoded ahead on threads: each take gives exactly what readImageFile gives.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "image/decoded_files.h"
#include "tests/image/image_files.h"

namespace {

Image noisePicture(int width, int height, uint32_t seed) {
    return imageOfBytes(width, height, 3, noiseBytes(size_t(width) * size_t(height) * 3, seed));
}

void expectSameImage(const Image& actual, const Image& expected, const std::string& what) {
    EXPECT_EQ(actual.width, expected.width) << what;
    EXPECT_EQ(actual.height, expected.height) << what;
    EXPECT_EQ(actual.components, expected.components) << what;
    EXPECT_EQ(actual.bgrOrder, expected.bgrOrder) << what;
    EXPECT_EQ(actual.pixels, expected.pixels) << what;
}

TEST(DecodedFiles, EveryTakeEqualsAReadOfItsOwn) {
    std::vector<std::string> files;
    for (int i = 0; i < 12; ++i) {
        files.push_back(scratchPath("decoded" + std::to_string(i) + ".bmp"));
        ASSERT_TRUE(writeBmp(noisePicture(17 + i, 9 + i, uint32_t(i)), files.back()));
    }
    const std::string missing = scratchPath("no such file.bmp");
    const std::string corrupt = scratchPath("corrupt.bmp");
    {
        std::FILE* file = std::fopen(corrupt.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs("BM not a picture", file);
        std::fclose(file);
    }
    // A file listed twice, a missing one and a corrupt one among them, on fewer threads than
    // files; taken out of order, one taken more often than listed, and one never listed.
    std::vector<std::string> listed = files;
    listed.insert(listed.begin() + 3, files[7]);
    listed.push_back(missing);
    listed.push_back(corrupt);
    DecodedFiles decoded(listed, 3);
    const ImageRead read = decoded.reader();
    for (int pass = 0; pass < 3; ++pass) {
        for (size_t i = files.size(); i-- > 0;) {
            if (pass == 0 || i == 7) {
                expectSameImage(read(files[i]).image, readImageFile(files[i]),
                                files[i] + " take " + std::to_string(pass + 1));
            }
        }
    }
    // The reasons come along with the empty images, as a read of its own gives them.
    const ImageReadResult notThere = decoded.take(missing);
    EXPECT_TRUE(notThere.image.empty());
    EXPECT_EQ(notThere.problem.fault, ImageFault::Missing);
    const ImageReadResult damaged = decoded.take(corrupt);
    EXPECT_TRUE(damaged.image.empty());
    EXPECT_EQ(damaged.problem.fault, ImageFault::Damaged);
    EXPECT_EQ(damaged.problem.reason, readImageFileWithReason(corrupt).problem.reason);
    const std::string unlisted = scratchPath("unlisted.bmp");
    ASSERT_TRUE(writeBmp(noisePicture(5, 3, 99), unlisted));
    expectSameImage(decoded.take(unlisted).image, readImageFile(unlisted), "unlisted");
}

// While the images decoded ahead and not taken reach the budget, no further file is started:
// one not started yet is read at its take, as it is on disk then.
TEST(DecodedFiles, NothingMoreIsDecodedWhileTheImagesAheadReachTheBudget) {
    const std::string first = scratchPath("ahead-first.bmp");
    const std::string second = scratchPath("ahead-second.bmp");
    ASSERT_TRUE(writeBmp(noisePicture(32, 16, 1), first));
    ASSERT_TRUE(writeBmp(noisePicture(32, 16, 2), second));
    DecodedFiles decoded({first, second}, 1, 1);
    // Without the budget the one thread would have decoded both files long before this.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(writeBmp(noisePicture(8, 4, 3), second));
    expectSameImage(decoded.take(second).image, readImageFile(second),
                    "the file not started when it was taken");
    expectSameImage(decoded.take(first).image, readImageFile(first), "the file decoded ahead");
}

// Only the first take of a name listed twice gets the decode made ahead; the second reads the
// file again, so that no copy is held between the two.
TEST(DecodedFiles, ASecondListingOfANameReadsTheFileAgain) {
    const std::string path = scratchPath("listed-twice.bmp");
    ASSERT_TRUE(writeBmp(noisePicture(16, 8, 4), path));
    const Image before = readImageFile(path);
    DecodedFiles decoded({path, path});
    expectSameImage(decoded.take(path).image, before, "first take");
    ASSERT_TRUE(writeBmp(noisePicture(4, 4, 5), path));
    expectSameImage(decoded.take(path).image, readImageFile(path), "second take");
}

TEST(DecodedFiles, ImagesNeverTakenAreDroppedAndAnEmptyListReadsEverything) {
    const std::string path = scratchPath("dropped.bmp");
    ASSERT_TRUE(writeBmp(noisePicture(64, 32, 5), path));
    { DecodedFiles untouched({path, path, path}); }
    DecodedFiles none({});
    expectSameImage(none.take(path).image, readImageFile(path), "read on the calling thread");
}

}  // namespace
