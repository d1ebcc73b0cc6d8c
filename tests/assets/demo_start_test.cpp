// The demo started on the generated data/ in a real window under Xvfb: every asset loads
// and both views draw without a single message.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "image/image.h"
#include "tests/assets/generated_data.h"
#include "tests/support/child_process.h"
#include "tests/support/real_window.h"

namespace {

// The generated settings with the full-screen question answered in the file: the question
// would be a message of its own, and full screen is not what a test display offers.
std::string windowedGeneratedSettings() {
    std::string text = readWholeFile(generatedFile("init.txt"));
    const std::string ask = "fullscreen = m";
    const size_t at = text.find(ask);
    if (at != std::string::npos) {
        text.replace(at, ask.size(), "fullscreen = n");
    }
    return text;
}

class DemoOnGeneratedData : public RealWindowTest {
  protected:
    // Holds F12 until the demo has written the picture of the frame (without its texts) under
    // name, and reads it with the program's own reader. Keys do not repeat, so however many
    // frames the hold lasts, it is one press and one file.
    Image screenshot(const std::string& name) {
        EXPECT_TRUE(keyDown("F12"));
        const std::string path = workDir() + "/" + name;
        Image image;
        for (int attempt = 0; attempt < 600 && image.empty(); ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            image = readImageFile(path);
        }
        EXPECT_TRUE(keyUp("F12"));
        EXPECT_FALSE(image.empty()) << "no " << name << "; the demo wrote:\n" << demoErrors();
        return image;
    }
};

// The share of pixels whose colour differs by more than a quarter of the range in a channel;
// the pictures are of one size.
double changedShare(const Image& a, const Image& b) {
    size_t changed = 0;
    for (size_t i = 0; i < a.pixels.size(); i += a.components) {
        for (int c = 0; c < a.components; ++c) {
            if (std::abs(a.pixels[i + c] - b.pixels[i + c]) > 64) {
                ++changed;
                break;
            }
        }
    }
    return static_cast<double>(changed) / (a.pixels.size() / a.components);
}

}  // namespace

TEST_F(DemoOnGeneratedData, StartsAndEndsWithoutAnyMessage) {
    const std::string settingsText = windowedGeneratedSettings();
    ASSERT_NE(settingsText.find("fullscreen = n"), std::string::npos) << settingsText;
    // In the sanitizer build the window system's libraries (D-Bus, X11 modules unloaded
    // before exit) leave allocations behind that would end the demo with a leak report; this
    // test is about the demo's own messages, so leak checking is off for it.
    ASSERT_TRUE(startDemo(settingsText, {"ASAN_OPTIONS=detect_leaks=0"}));
    unsigned long window = 0;
    ASSERT_TRUE(waitForWindow(window)) << demoErrors();
    // The demo starts on the model; a frame of it, then the globe (O), so both have been drawn.
    // O is down before F12, so the frame that sees F12 has already switched.
    const Image model = screenshot("screen000.bmp");
    ASSERT_TRUE(keyDown("o"));
    const Image globe = screenshot("screen001.bmp");
    ASSERT_TRUE(keyUp("o"));
    ASSERT_FALSE(model.empty() || globe.empty());
    ASSERT_EQ(model.pixels.size(), globe.pixels.size());
    // The two views are different scenes, so a large part of the window changes; staying on
    // the model changes next to nothing, as the light does not move by itself.
    EXPECT_GT(changedShare(model, globe), 0.25) << "the globe did not replace the model";
    ASSERT_TRUE(keyDown("Escape"));
    int status = -1;
    ASSERT_TRUE(waitForExit(status));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(demoErrors(), "");
}
