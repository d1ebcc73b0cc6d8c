#pragma once
// A headless OpenGL context (EGL surfaceless on llvmpipe) for tests that draw or upload.
// The context is current for the whole test; without one the test fails with the reason, it
// never skips.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "gl/gl_caps.h"
#include "tests/support/test_platform.h"

class HeadlessGlTest : public ::testing::Test {
  protected:
    // The pbuffer size; override in a derived fixture by setting these before SetUp runs.
    explicit HeadlessGlTest(int width = 64, int height = 64);
    void SetUp() override;
    void TearDown() override;

    // One RGBA pixel of the current read buffer, bottom-up coordinates.
    std::array<uint8_t, 4> readPixel(int x, int y) const;
    // The whole width x height picture, RGB, bottom row first.
    std::vector<uint8_t> readRgb() const;

    // Probes caps on the test's context (GL tests that need the entry points call it first).
    ::testing::AssertionResult probeCaps();

    TestPlatform headless;
    GlCaps caps;
    int width;
    int height;
};

// Opens the context on a platform outside a fixture; reports the failure through gtest.
::testing::AssertionResult openHeadlessContext(HeadlessPlatform& headless, int width, int height);
