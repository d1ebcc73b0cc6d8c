// The shader twin in the demo's real window under Xvfb: G steps fixed -> twin -> difference ->
// fixed with the status line naming the renderer, F12 of the twin is what lumivale-render draws
// with --renderer twin, and a build whose shader does not compile stays on fixed function with
// the compiler's log on standard error.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/real_window.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tool_pictures.h"
#include "tests/support/wait_until.h"

namespace {

// Rows in which two raw pictures of the same size differ, numbered from firstRow for the
// pictures' top row.
std::set<int> differingRows(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int width,
                            int firstRow) {
    std::set<int> rows;
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i] != b[i]) {
            rows.insert(firstRow + static_cast<int>(i / rowBytes));
        }
    }
    return rows;
}

std::string listed(const std::set<int>& rows) {
    std::string text;
    for (int row : rows) {
        text += " " + std::to_string(row);
    }
    return text.empty() ? " none" : text;
}

class TwinWindow : public RealWindowTest {
  protected:
    std::vector<uint8_t> demoScreenshot(const std::string& name) {
        return screenshotBytes(name, 30.0);
    }
};

const std::string windowed = "width = 320\nheight = 240\ncolorbit = 24\nfullscreen = n\n";

// In mode 1 both renderers draw the same fixed-function picture, so between the G presses only
// the texts can change: the frame-rate figure in the first text row, and the renderer's line.
TEST_F(TwinWindow, GStepsThroughTheThreeRenderersAndTheStatusLineFollows) {
    constexpr int width = 320;
    constexpr int height = 240;
    unsigned long window = 0;
    ASSERT_TRUE(startWindowed(windowed, width, height, window));
    // Rows that differ between two pictures below the frame-rate figure.
    auto textRows = [&](const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        return differingRows(a, b, width, frameRateRows(height));
    };
    // The window below the frame-rate figure once its texts have changed from those of
    // `before` (when given) and then stayed as they are over two captures.
    auto settledPicture = [&](const std::vector<uint8_t>* before) {
        return steadyWindow(window, width, height, [&](const std::vector<uint8_t>& now) {
            return before == nullptr || now != *before;
        });
    };

    // The start screen stands still while the assets load: only a screenshot shows that frames
    // of the demo are being drawn.
    ASSERT_FALSE(demoScreenshot("screen000.bmp").empty());
    const std::vector<uint8_t> startPicture = settledPicture(nullptr);
    ASSERT_TRUE(key("space"));  // mode 5 -> mode 1
    std::vector<std::vector<uint8_t>> pictures = {settledPicture(&startPicture)};
    for (int press = 0; press < 3; ++press) {
        ASSERT_TRUE(key("g"));
        pictures.push_back(settledPicture(&pictures.back()));
    }
    for (const auto& picture : pictures) {
        ASSERT_FALSE(picture.empty()) << "the texts did not change after a key";
        ASSERT_EQ(picture.size(),
                  static_cast<size_t>(width) * (height - frameRateRows(height)) * 3);
    }
    const std::set<int> twinLine = textRows(pictures[0], pictures[1]);
    const std::set<int> differenceLine = textRows(pictures[1], pictures[2]);
    EXPECT_FALSE(twinLine.empty()) << "the twin's status line is not shown";
    EXPECT_FALSE(differenceLine.empty()) << "the difference's status line is the twin's";
    // Both lines sit in the status rows at the top, never over the lit object.
    for (const std::set<int>& rows : {twinLine, differenceLine}) {
        for (int row : rows) {
            EXPECT_LT(row, height / 6) << "rows" << listed(rows);
        }
    }
    EXPECT_EQ(textRows(pictures[0], pictures[3]), std::set<int>())
        << "back on fixed function, the texts are not those of the start";

    expectEndsOnEscape();
}

TEST_F(TwinWindow, F12OfTheTwinEqualsTheToolsTwinPicture) {
    ASSERT_TRUE(startDemo("width = 640\nheight = 360\nfullscreen = n\n"));
    unsigned long window = 0;
    ASSERT_TRUE(waitForWindow(window));
    ASSERT_TRUE(key("g"));
    const std::vector<uint8_t> model = demoScreenshot("screen000.bmp");
    for (const char* name : {"o", "space", "space", "3"}) {  // globe, mode 2, phase 3
        ASSERT_TRUE(key(name));
    }
    const std::vector<uint8_t> globe = demoScreenshot("screen001.bmp");
    expectEndsOnEscape();

    TempDir out;
    const std::vector<uint8_t> fixedModel = renderedByTool(out, "fixed.bmp", {"--size", "640x360"});
    ASSERT_NE(model, fixedModel) << "the screenshot is the fixed-function picture";
    expectSamePicture(model,
                      renderedByTool(out, "model.bmp", {"--size", "640x360", "--renderer", "twin"}),
                      "model, mode 5, twin");
    expectSamePicture(globe,
                      renderedByTool(out, "globe.bmp",
                                     {"--size", "640x360", "--view", "globe", "--mode", "2",
                                      "--phase", "3", "--renderer", "twin"}),
                      "globe, mode 2, phase 3, twin");
}

TEST_F(TwinWindow, AShaderThatDoesNotCompileLeavesFixedFunctionWithItsLog) {
    demoProgram = "lumivale-spoilt-shader";
    ASSERT_TRUE(startDemo(windowed));
    unsigned long window = 0;
    ASSERT_TRUE(waitForWindow(window));
    const std::vector<uint8_t> before = demoScreenshot("screen000.bmp");
    ASSERT_TRUE(key("g"));
    EXPECT_TRUE(waitUntil(
        [&] {
            return demoErrors().find("surface.frag.glsl does not compile") != std::string::npos;
        },
        30.0))
        << "standard error:\n"
        << demoErrors();
    // The picture stays the fixed one, G again tries nothing more, and the demo carries on.
    EXPECT_EQ(demoScreenshot("screen001.bmp"), before);
    const std::string log = demoErrors();
    ASSERT_TRUE(key("g"));
    EXPECT_EQ(demoScreenshot("screen002.bmp"), before);
    EXPECT_EQ(demoErrors(), log);
    expectEndsOnEscape();
}

}  // namespace
