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

// Rows (top row 0) in which two raw pictures of the same size differ.
std::set<int> differingRows(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b,
                            int height) {
    std::set<int> rows;
    const size_t rowBytes = a.size() / static_cast<size_t>(height);
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i] != b[i]) {
            rows.insert(static_cast<int>(i / rowBytes));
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

    // The window with its texts, raw RGB of ImageMagick's depth, top row first.
    std::vector<uint8_t> windowPicture(unsigned long window) {
        const std::string path = workDir() + "/window.rgb";
        EXPECT_TRUE(capture(window, path));
        return fileBytes(path);
    }
};

const std::string windowed = "width = 320\nheight = 240\ncolorbit = 24\nfullscreen = n\n";

// In mode 1 both renderers draw the same fixed-function picture, so between the G presses only
// the texts can change: the frame-rate figure in the first text row, and the renderer's line.
TEST_F(TwinWindow, GStepsThroughTheThreeRenderersAndTheStatusLineFollows) {
    ASSERT_TRUE(startDemo(windowed));
    unsigned long window = 0;
    ASSERT_TRUE(waitForWindow(window));
    int width = 0;
    int height = 0;
    ASSERT_TRUE(clientSize(window, width, height));
    const int firstTextRow = height / 30 + 1;  // the text plane holds 30 rows
    // Rows that differ below the frame-rate figure.
    auto textRows = [&](const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        std::set<int> rows = differingRows(a, b, height);
        rows.erase(rows.begin(), rows.lower_bound(firstTextRow));
        return rows;
    };
    // The window once its texts have changed from those of `before` (when given) and then
    // stayed as they are over two captures: a slow frame may still show the previous state.
    auto settledPicture = [&](const std::vector<uint8_t>* before) {
        std::vector<uint8_t> last = windowPicture(window);
        std::vector<uint8_t> settled;
        waitUntil(
            [&] {
                const std::vector<uint8_t> now = windowPicture(window);
                const bool changed = before == nullptr || !textRows(*before, now).empty();
                const bool steady = !now.empty() && textRows(last, now).empty();
                last = now;
                if (changed && steady) {
                    settled = now;
                }
                return !settled.empty();
            },
            20.0);
        return settled;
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
        ASSERT_EQ(picture.size() % (static_cast<size_t>(width) * height * 3), 0u);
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

    ASSERT_TRUE(keyDown("Escape"));
    int status = -1;
    ASSERT_TRUE(waitForExit(status));
    EXPECT_EQ(status, 0);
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
    ASSERT_TRUE(keyDown("Escape"));
    int status = -1;
    ASSERT_TRUE(waitForExit(status));
    EXPECT_EQ(status, 0);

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
    ASSERT_TRUE(keyDown("Escape"));
    int status = -1;
    ASSERT_TRUE(waitForExit(status));
    EXPECT_EQ(status, 0);
}

}  // namespace
