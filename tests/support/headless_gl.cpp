/*
 * Gives each test its own context: SetUp opens it, TearDown closes it, and the pixel readers and
 * probeCaps need it current in between. A context that cannot be opened fails the test through the
 * assertion in SetUp, with the platform's last error as the reason.
 */
#include "tests/support/headless_gl.h"

#include <GL/gl.h>


HeadlessGlTest::HeadlessGlTest(int width, int height) : width(width), height(height) {}

::testing::AssertionResult openHeadlessContext(HeadlessPlatform& headless, int width, int height) {
    if (!headless.openContext(width, height)) {
        return ::testing::AssertionFailure()
               << "no headless OpenGL context (EGL surfaceless, Mesa llvmpipe): "
               << headless.lastError;
    }
    return ::testing::AssertionSuccess();
}

void HeadlessGlTest::SetUp() {
    ASSERT_TRUE(openHeadlessContext(headless, width, height));
}

void HeadlessGlTest::TearDown() {
    headless.closeContext();
}

::testing::AssertionResult HeadlessGlTest::probeCaps() {
    if (!queryGlCaps(headless, caps)) {
        return ::testing::AssertionFailure() << "an OpenGL entry point is missing";
    }
    return ::testing::AssertionSuccess();
}

std::array<uint8_t, 4> HeadlessGlTest::readPixel(int x, int y) const {
    std::array<uint8_t, 4> pixel{};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    return pixel;
}

std::vector<uint8_t> HeadlessGlTest::readRgb() const {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 3);
    // The default alignment of 4 would pad rows: at width 5 a row of 15 bytes would take 16, and
    // the picture would outgrow the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}
