#pragma once
// The shell on the headless test platform: a fresh working directory whose data/ links the
// generated assets, a shell of its own, and helpers that script the main loop frame by frame.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/shell.h"
#include "tests/support/test_platform.h"
#include "tests/support/temp_dir.h"

WindowMessage keyMessage(WindowMessageType type, int virtualKey);
WindowMessage plainMessage(WindowMessageType type);
WindowMessage sizeMessage(int width, int height);
WindowMessage activateMessage(bool minimized);
WindowMessage wheelMessage(int delta);

class ShellTest : public ::testing::Test {
  protected:
    ShellTest();
    void TearDown() override;

    // "caption: text" of every box shown so far.
    std::vector<std::string> shownTexts() const;

    // Runs the main loop: frames[0] is pending before the first frame, frames[i] arrives after
    // the i-th swap. A script that never ends the loop ends it with status 99 after a while.
    // rendered[i] tells whether the scene drew the frame shown by swap i.
    int runLoop(const std::vector<std::vector<WindowMessage>>& frames);
    std::vector<bool> rendered;
    // Called after each swap of runLoop, before the next frame's messages arrive.
    std::function<void()> afterSwap;

    TempDir work;
    ScopedWorkingDirectory inWork;
    TestPlatform headless;
    Shell shell{headless};
};
