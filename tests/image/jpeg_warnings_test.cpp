// Which of libjpeg's warnings cost a file its picture: those about damaged or missing scan data
// do, those about headers and stray bytes between segments do not.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "image/image.h"
#include "tests/image/image_files.h"

namespace {
using Bytes = std::vector<uint8_t>;

Bytes cleanJpeg() {
    const std::string path = scratchPath("clean.jpg");
    makeWithMagick(path, 24, 16, "rgb", noiseBytes(24 * 16 * 3, 13), "-quality 85");
    return readBytes(path);
}

// The byte after "JFIF\0" is the major revision.
Bytes withJfifRevision(Bytes file, uint8_t major, uint8_t minor) {
    const Bytes tag{'J', 'F', 'I', 'F', 0};
    const auto at = std::search(file.begin(), file.end(), tag.begin(), tag.end());
    EXPECT_NE(at, file.end()) << "no JFIF header";
    if (at != file.end()) {
        at[5] = major;
        at[6] = minor;
    }
    return file;
}

Bytes withBytesBeforeTheEndMarker(Bytes file, const Bytes& stray) {
    EXPECT_GE(file.size(), 2u);
    EXPECT_EQ(file[file.size() - 2], 0xFF);
    EXPECT_EQ(file[file.size() - 1], 0xD9);
    file.insert(file.end() - 2, stray.begin(), stray.end());
    return file;
}

TEST(JpegWarnings, HeaderAndStrayByteWarningsKeepThePicture) {
    const Bytes clean = cleanJpeg();
    ASSERT_GT(clean.size(), 200u);
    const Image reference = readFileOf("reference.jpg", clean);
    ASSERT_FALSE(reference.empty());

    struct Case {
        const char* name;
        Bytes file;
    };
    const Case cases[] = {
        {"jfif201.jpg", withJfifRevision(clean, 2, 1)},
        {"stray.jpg", withBytesBeforeTheEndMarker(clean, {0x12, 0x34, 0x56, 0x00, 0x7F})},
        {"both.jpg", withBytesBeforeTheEndMarker(withJfifRevision(clean, 2, 1), {0x01})},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.file, clean) << c.name;
        const Image image = readFileOf(c.name, c.file);
        ASSERT_FALSE(image.empty()) << c.name;
        EXPECT_EQ(image.width, reference.width) << c.name;
        EXPECT_EQ(image.height, reference.height) << c.name;
        EXPECT_EQ(image.components, reference.components) << c.name;
        EXPECT_TRUE(image.pixels == reference.pixels) << c.name;
    }
}

// Data that ends early or is damaged inside the scan is still refused, also when the file
// carries a harmless header warning as well.
TEST(JpegWarnings, MissingOrCorruptScanDataIsRefused) {
    const Bytes clean = withJfifRevision(cleanJpeg(), 2, 1);
    ASSERT_GT(clean.size(), 200u);
    Bytes truncated(clean.begin(), clean.end() - 40);
    Bytes withoutEnd(clean.begin(), clean.end() - 2);
    // A marker in the middle of the entropy-coded data ends the segment early.
    Bytes cutSegment = clean;
    cutSegment[cutSegment.size() - 50] = 0xFF;
    cutSegment[cutSegment.size() - 49] = 0xD0 + 5;
    struct Case {
        const char* name;
        const Bytes& file;
    };
    for (const Case& c : {Case{"truncated.jpg", truncated}, Case{"noend.jpg", withoutEnd},
                          Case{"restart.jpg", cutSegment}}) {
        EXPECT_TRUE(readFileOf(c.name, c.file).empty()) << c.name;
    }
}
}  // namespace
