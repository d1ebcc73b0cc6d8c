// What a scene's build makes of failures: one that belongs to an earlier scene does not fail
// the next build, and a picture that decodes but cannot become a texture fails it with the
// file's name.

#include <gtest/gtest.h>
#include <jpeglib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/gl_window.h"
#include "app/main_loop.h"
#include "platform/virtual_keys.h"
#include "tests/support/shell_fixture.h"

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

namespace {
bool openWindow(Shell& shell) {
    return createGlWindow(shell, "Lumivale", 320, 240, 24, false);
}

// A colour JPEG of one flat colour: tiny on disk, width x height x 3 bytes once decoded.
bool writeFlatJpeg(const std::string& path, int width, int height) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        return false;
    }
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<size_t>(width) * 3, 90);
    JSAMPROW rows[1] = {row.data()};
    while (info.next_scanline < info.image_height) {
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return std::fclose(file) == 0;
}
}  // namespace

using SceneRebuild = ShellTest;

// Mode 2 with the height map gone: a strength step fails with the file's message. Once the file
// is back, F1 builds a new scene with every file present, and the demo goes on.
TEST_F(SceneRebuild, ARegenerationThatFailedEarlierDoesNotFailTheNextBuild) {
    const std::string heightMap = "data/earth_NVIDIA_SDK.JPG";
    shell.demo.mode = 2;
    shell.demo.showModel = false;
    headless.displayModeResult = DisplayModeResult::Successful;
    ASSERT_TRUE(openWindow(shell)) << ::testing::PrintToString(shownTexts());
    fs::rename(heightMap, heightMap + ".away");
    afterSwap = [&] {
        if (!headless.messages.empty() && !fs::exists(heightMap)) {
            fs::rename(heightMap + ".away", heightMap);
        }
    };
    const WindowMessage mDown = keyMessage(WindowMessageType::KeyDown, 'M');
    const WindowMessage mUp = keyMessage(WindowMessageType::KeyUp, 'M');
    const WindowMessage f1Down = keyMessage(WindowMessageType::KeyDown, VK_F1);
    const WindowMessage escape = keyMessage(WindowMessageType::KeyDown, VK_ESCAPE);
    EXPECT_EQ(runLoop({{mDown}, {mUp}, {}, {}, {f1Down}, {}, {}, {escape}}), 0);
    EXPECT_EQ(shownTexts(), Texts{"Nenájdený súbor: " + heightMap});
    EXPECT_EQ(headless.windowsCreated, 2) << "F1 built a second window and scene";
}

// 16385 x 8193 decodes, but its power-of-two fit (32768 x 16384 x 3 bytes) is over the 1 GiB
// any picture may take.
TEST_F(SceneRebuild, AGlobePictureTooLargeToFitFailsTheBuildNamingTheFile) {
    const std::string picture = "data/Earth.jpg";
    fs::remove(picture);
    ASSERT_TRUE(writeFlatJpeg(picture, 16385, 8193));
    work.write("data/init.txt", "fullscreen=n\n");
    EXPECT_EQ(runDemo(shell), 1);
    EXPECT_EQ(shownTexts(),
              (Texts{"Nenájdený súbor: " + picture, "ERROR: Chyba pri vytvarani sceny."}));
}
