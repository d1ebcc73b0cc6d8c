// Files decoded ahead on threads: each take gives exactly what readImageFile gives.

#include <gtest/gtest.h>

#include <string>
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

TEST(DecodedFiles, ImagesNeverTakenAreDroppedAndAnEmptyListReadsEverything) {
    const std::string path = scratchPath("dropped.bmp");
    ASSERT_TRUE(writeBmp(noisePicture(64, 32, 5), path));
    { DecodedFiles untouched({path, path, path}); }
    DecodedFiles none({});
    expectSameImage(none.take(path).image, readImageFile(path), "read on the calling thread");
}

}  // namespace
