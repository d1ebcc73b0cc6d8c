// The demo started on the generated data/ in a real window under Xvfb: every asset loads
// without a single message.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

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

class DemoOnGeneratedData : public RealWindowTest {};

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
    // A few frames of the globe, then the model view (V), so both have been drawn.
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    ASSERT_TRUE(key("v"));
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    ASSERT_TRUE(keyDown("Escape"));
    int status = -1;
    ASSERT_TRUE(waitForExit(status));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(demoErrors(), "");
}
