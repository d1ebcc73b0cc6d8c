// The demo's start-up with pictures that are there but cannot be read: the boxes keep their
// text, and standard error says why before each.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "image/png_writer.h"
#include "tests/support/shell_fixture.h"

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

using UnreadableFiles = ShellTest;

TEST_F(UnreadableFiles, KeepTheirBoxesAndSayWhyOnStandardError) {
    const std::string picture = "data/Earth.jpg";
    const std::string heightMap = "data/earth_NVIDIA_SDK.JPG";
    fs::remove(picture);
    fs::remove(heightMap);
    // A PNG under a JPEG's name, and a JPEG cut short in its headers.
    Image image;
    image.components = 3;
    image.width = image.height = 2;
    image.pixels.assign(12, 90);
    ASSERT_TRUE(writePng(image, picture));
    work.write(heightMap, "\xFF\xD8\xFF\xE0");
    work.write("data/init.txt", "fullscreen=n\n");

    ::testing::internal::CaptureStderr();
    const int status = runDemo(shell);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_EQ(shownTexts(), (Texts{"Nenájdený súbor: " + picture, "Nenájdený súbor: " + heightMap,
                                   "ERROR: Chyba pri vytvarani sceny."}));
    const std::string expected =
        "cannot read " + picture +
        ": its format is not supported: it is a PNG picture, not a JPEG picture\n"
        "Nenájdený súbor: " +
        picture +
        "\n"
        "cannot read " +
        heightMap +
        ": its data is damaged: Premature end of JPEG file, in its headers\n"
        "Nenájdený súbor: " +
        heightMap + "\n";
    EXPECT_NE(errors.find(expected), std::string::npos) << errors;
}
