/*
 * Puts a test's switches in front of the headless platform. A window or context step first looks
 * in failingSteps and reaches the base class only when it is not listed, so a forced failure
 * leaves the base's state as it was. Display-mode requests are just counted and answered, and
 * messages come from a queue the test fills. The remaining overrides narrow what the base reports
 * or replace its clock.
 */
#include "tests/support/test_platform.h"

#include <algorithm>

// Closing here, while the members still exist, lets the overrides of this class use them; in the
// base destructor they would be gone.
TestPlatform::~TestPlatform() {
    closeContext();
}

void TestPlatform::closeContext() {
    // Comes first: a step still listed would return false without releasing anything.
    failingSteps.clear();
    HeadlessPlatform::closeContext();
}

bool TestPlatform::registerWindowClass() {
    return !fails(HeadlessStep::RegisterWindowClass) && HeadlessPlatform::registerWindowClass();
}

bool TestPlatform::unregisterWindowClass() {
    return !fails(HeadlessStep::UnregisterWindowClass) && HeadlessPlatform::unregisterWindowClass();
}

// The requested size and depth are ignored; the answer is whatever the test set.
DisplayModeResult TestPlatform::changeDisplayMode(int, int, int) {
    ++displayModeChanges;
    return displayModeResult;
}

void TestPlatform::restoreDisplayMode() {
    ++displayModeRestores;
}

bool TestPlatform::createWindow(const std::string& title, int width, int height, bool fullscreen,
                                const PixelFormatRequest& format) {
    // The count and the full-screen flag change only after the base succeeded, so they describe
    // windows that really were created.
    if (fails(HeadlessStep::CreateWindow) ||
        !HeadlessPlatform::createWindow(title, width, height, fullscreen, format)) {
        return false;
    }
    windowFullscreen = fullscreen;
    ++windowsCreated;
    return true;
}

bool TestPlatform::destroyWindow() {
    return !fails(HeadlessStep::DestroyWindow) && HeadlessPlatform::destroyWindow();
}

bool TestPlatform::acquireDeviceContext() {
    return !fails(HeadlessStep::AcquireDeviceContext) && HeadlessPlatform::acquireDeviceContext();
}

bool TestPlatform::releaseDeviceContext() {
    return !fails(HeadlessStep::ReleaseDeviceContext) && HeadlessPlatform::releaseDeviceContext();
}

bool TestPlatform::choosePixelFormat() {
    return !fails(HeadlessStep::ChoosePixelFormat) && HeadlessPlatform::choosePixelFormat();
}

bool TestPlatform::setPixelFormat() {
    return !fails(HeadlessStep::SetPixelFormat) && HeadlessPlatform::setPixelFormat();
}

bool TestPlatform::createContext() {
    return !fails(HeadlessStep::CreateContext) && HeadlessPlatform::createContext();
}

bool TestPlatform::makeContextCurrent() {
    if (fails(HeadlessStep::MakeContextCurrent) || !HeadlessPlatform::makeContextCurrent()) {
        return false;
    }
    // Installed once the context is current, because GL calls need one. The lookup names the base
    // class explicitly, so refusedEntryPoint does not hide functions from the watch.
    glErrors.install([this](const char* name) { return HeadlessPlatform::getProcAddress(name); });
    return true;
}

bool TestPlatform::releaseCurrentContext() {
    return !fails(HeadlessStep::ReleaseCurrentContext) && HeadlessPlatform::releaseCurrentContext();
}

bool TestPlatform::deleteContext() {
    return !fails(HeadlessStep::DeleteContext) && HeadlessPlatform::deleteContext();
}

void TestPlatform::swapBuffers() {
    // The swap comes before the hook, so messages queued there belong to the next frame.
    HeadlessPlatform::swapBuffers();
    if (onSwap) {
        onSwap();
    }
}

bool TestPlatform::peekMessage(WindowMessage& message) {
    // With an empty queue the caller's message is left untouched.
    if (pendingMessages.empty()) {
        return false;
    }
    message = pendingMessages.front();
    pendingMessages.pop_front();
    return true;
}

void* TestPlatform::getProcAddress(const char* name) {
    if (refusedEntryPoint == name) {
        return nullptr;
    }
    return HeadlessPlatform::getProcAddress(name);
}

void TestPlatform::restrictExtensions(std::string& extensions) {
    if (hiddenExtensions.empty()) {
        return;
    }
    std::string kept;
    size_t start = 0;
    // Compares whole names, so hiding one does not hide a longer name that begins with it. For
    // "GL_A GL_B" with GL_A hidden, start goes 0, 5, 10 and the result is "GL_B " with a trailing
    // space. Repeated spaces give empty names, which are dropped.
    while (start <= extensions.size()) {
        size_t end = extensions.find(' ', start);
        if (end == std::string::npos) {
            end = extensions.size();
        }
        const std::string name = extensions.substr(start, end - start);
        const bool hidden = std::find(hiddenExtensions.begin(), hiddenExtensions.end(), name) !=
                            hiddenExtensions.end();
        if (!name.empty() && !hidden) {
            kept += name + ' ';
        }
        start = end + 1;
    }
    extensions = kept;
}

int TestPlatform::restrictTextureUnits(int units) {
    // The cap only lowers: with a cap of 4, 8 units become 4 and 2 stay 2.
    return textureUnitCap > 0 && units > textureUnitCap ? textureUnitCap : units;
}

bool TestPlatform::performanceFrequency(int64_t& ticksPerSecond) {
    // Tested before manualClock, so a missing counter can be combined with a clock set by hand.
    if (!hasPerformanceCounter) {
        return false;
    }
    if (!manualClock) {
        return HeadlessPlatform::performanceFrequency(ticksPerSecond);
    }
    // At this rate a manualCounter of 1500000 stands for 1.5 seconds.
    ticksPerSecond = 1000000;
    return true;
}

int64_t TestPlatform::performanceCounter() {
    return manualClock ? manualCounter : HeadlessPlatform::performanceCounter();
}

// The two manual clocks are independent: advancing manualCounter does not move this one.
uint32_t TestPlatform::milliseconds() {
    return manualClock ? manualMilliseconds : HeadlessPlatform::milliseconds();
}
