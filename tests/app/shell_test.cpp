/*
 * Drives window creation, teardown, the main loop and the whole start-up against a headless
 * platform, whose failures, answers and window messages are set by the test. The outcome is read
 * back from the messages shown, the platform's counters, the current EGL context and the exit
 * status. Window tests call createGlWindow and killGlWindow directly, loop tests open a window and
 * then feed runLoop one list of messages per pass, and start-up tests leave everything to runDemo.
 * The suites share one fixture under several alias names. Where a case would leave state behind
 * that could reach the next, the cases are test parameters instead of a loop, so that each gets
 * its own fixture.
 */
#include <EGL/egl.h>
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "app/gl_window.h"
#include "app/main_loop.h"
#include "app/shell.h"
#include "platform/virtual_keys.h"
#include "tests/support/shell_fixture.h"

using Texts = std::vector<std::string>;

namespace {
// Title, size and colour depth are fixed, so the tests differ just in the full-screen flag and in
// how the platform is set up beforehand.
bool openWindow(Shell& shell, bool fullscreen) {
    return createGlWindow(shell, "Lumivale", 640, 480, 24, fullscreen);
}

// A test name from a case's label: letters and digits kept, everything else an underscore.
std::string testNameOf(const std::string& label) {
    // GoogleTest accepts only letters, digits and underscores in parameterised test names, and the
    // names within a suite must differ. "Slovak, answer yes" becomes Slovak__answer_yes, so two
    // labels that differ merely in punctuation of the same length would collide.
    std::string name = label;
    for (char& c : name) {
        const bool letterOrDigit =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letterOrDigit) {
            c = '_';
        }
    }
    return name;
}

const WindowMessage escapeDown = keyMessage(WindowMessageType::KeyDown, VK_ESCAPE);
const WindowMessage f1Down = keyMessage(WindowMessageType::KeyDown, VK_F1);
const WindowMessage f1Up = keyMessage(WindowMessageType::KeyUp, VK_F1);
}  // namespace

using CreateGlWindow = ShellTest;

TEST_F(CreateGlWindow, EachFailingStepIsReportedAndEverythingReleased) {
    struct Case {
        HeadlessStep step;
        const char* text;
    };
    const Case cases[] = {
        {HeadlessStep::RegisterWindowClass, "ERROR: Chyba pri registracii triedy okna."},
        {HeadlessStep::CreateWindow, "ERROR: Chyba pri tvorbe okna."},
        {HeadlessStep::AcquireDeviceContext, "ERROR: Nejde vytvorit GL Device Context."},
        {HeadlessStep::ChoosePixelFormat, "ERROR: Nejde nájst PixelFormat."},
        {HeadlessStep::SetPixelFormat, "ERROR: Nejde nastavit PixelFormat."},
        {HeadlessStep::CreateContext, "ERROR: Nejde vytvorit GL Rendering Context."},
        {HeadlessStep::MakeContextCurrent, "ERROR: Nejde aktivovat GL Rendering Context."},
    };
    for (const Case& c : cases) {
        headless.messages.clear();
        // The assignment replaces the step of the previous case, so exactly one step fails. All
        // those before it succeed and have to be undone without a message of their own.
        headless.failingSteps = {c.step};
        EXPECT_FALSE(openWindow(shell, false)) << c.text;
        EXPECT_EQ(shownTexts(), Texts{c.text});
        ASSERT_EQ(headless.messages.size(), 1u);
        EXPECT_EQ(headless.messages[0].icon, MessageIcon::Warning) << c.text;
        EXPECT_FALSE(headless.hasWindow()) << c.text;
        // Asks EGL itself, so a context left current on this thread shows up whatever the platform
        // object reports.
        EXPECT_EQ(eglGetCurrentContext(), EGL_NO_CONTEXT) << c.text;
        EXPECT_EQ(shell.scene, nullptr) << c.text;
    }
}

TEST_F(CreateGlWindow, BuildsAWindowWithACurrentContextAndAScene) {
    ASSERT_TRUE(openWindow(shell, false)) << ::testing::PrintToString(shownTexts());
    EXPECT_TRUE(shownTexts().empty()) << ::testing::PrintToString(shownTexts());
    EXPECT_TRUE(headless.hasWindow());
    EXPECT_FALSE(headless.windowFullscreen);
    EXPECT_NE(eglGetCurrentContext(), EGL_NO_CONTEXT);
    EXPECT_NE(shell.scene, nullptr);
    // A windowed start must leave the display mode alone.
    EXPECT_EQ(headless.displayModeChanges, 0);
}

TEST_F(CreateGlWindow, RefusedDisplayModeAsksWhetherToGoOnInAWindow) {
    const std::string question =
        "Chyba: Chyba pri inicializacii grafickeho rezimu. Chcete pokracovat v okne?";
    const std::string prefix = "Chyba pri inicializacii grafickeho rezimu: ";
    struct Case {
        DisplayModeResult result;
        MessageAnswer answer;
        bool created;
        Texts texts;
    };
    // The first four results have a text of their own, shown before the question; OtherFailure
    // goes straight to the question. Answering No adds the closing error and creates nothing,
    // while Yes opens a window.
    const Case cases[] = {
        {DisplayModeResult::BadMode,
         MessageAnswer::Yes,
         true,
         {prefix + "The graphics mode is not supported.", question}},
        {DisplayModeResult::Restart,
         MessageAnswer::Yes,
         true,
         {prefix + "The computer must be restarted in order for the graphics mode to work.",
          question}},
        {DisplayModeResult::BadFlags,
         MessageAnswer::Yes,
         true,
         {prefix + "An invalid set of flags was passed in.", question}},
        {DisplayModeResult::Failed,
         MessageAnswer::No,
         false,
         {prefix + "The display driver failed the specified graphics mode.", question,
          "ERROR: Program se uzavrie."}},
        {DisplayModeResult::OtherFailure, MessageAnswer::Yes, true, {question}},
        {DisplayModeResult::OtherFailure,
         MessageAnswer::No,
         false,
         {question, "ERROR: Program se uzavrie."}},
    };
    for (const Case& c : cases) {
        const std::string label = c.texts.front();
        headless.messages.clear();
        headless.displayModeResult = c.result;
        headless.questionAnswer = c.answer;
        EXPECT_EQ(openWindow(shell, true), c.created) << label;
        EXPECT_EQ(shownTexts(), c.texts) << label;
        EXPECT_EQ(headless.hasWindow(), c.created) << label;
        EXPECT_FALSE(headless.windowFullscreen) << label;
        if (c.created) {
            // The refused mode is also written back to the settings, so they agree with the window
            // that was really opened.
            EXPECT_FALSE(shell.settings.fullscreen) << label;
            // The scene is dropped while its context is still current, because killGlWindow takes
            // the context away. The next case then starts without a window.
            shell.scene.reset();
            killGlWindow(shell);
        }
    }
    // Looks at the last case of the table, which must stay one answered with No for its final
    // message to be the closing error.
    EXPECT_EQ(headless.messages.back().icon, MessageIcon::Error);
}

TEST_F(CreateGlWindow, AcceptedDisplayModeOpensFullScreen) {
    headless.displayModeResult = DisplayModeResult::Successful;
    ASSERT_TRUE(openWindow(shell, true));
    EXPECT_TRUE(headless.windowFullscreen);
    EXPECT_TRUE(shell.settings.fullscreen);
    killGlWindow(shell);
    // The restore comes from killGlWindow, as the mode was changed once when the window opened.
    EXPECT_EQ(headless.displayModeRestores, 1);
}

using KillGlWindow = ShellTest;

TEST_F(KillGlWindow, ReportsEachFailingReleaseAndGoesOn) {
    struct Case {
        HeadlessStep step;
        const char* text;
    };
    const Case cases[] = {
        {HeadlessStep::ReleaseCurrentContext, "ERROR: DC a RC chyba."},
        {HeadlessStep::DeleteContext, "ERROR: Chyba: Delete Rendering Context."},
        {HeadlessStep::ReleaseDeviceContext, "ERROR: Chyba: Uvolnenia Device Context."},
        {HeadlessStep::DestroyWindow, "ERROR: Chyba: hWnd."},
        {HeadlessStep::UnregisterWindowClass, "ERROR: Nejde odregistrovat okno."},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(openWindow(shell, false)) << c.text;
        shell.scene.reset();
        // Cleared after the window is open and the scene is gone, so the single text expected
        // below can come from killGlWindow alone.
        headless.messages.clear();
        headless.failingSteps = {c.step};
        killGlWindow(shell);
        EXPECT_EQ(shownTexts(), Texts{c.text});
        // The comparison above does not stop the test when it fails, so at() is used: with no
        // message it throws instead of reading past the end.
        EXPECT_EQ(headless.messages.at(0).icon, MessageIcon::Information) << c.text;
        // What did not fail is released all the same; a refused release leaves its part to
        // the platform's own teardown.
        headless.closeContext();
    }
}

using MainLoop = ShellTest;

TEST_F(MainLoop, EscapeEndsWithStatusZeroWithoutShowingThatFrame) {
    ASSERT_TRUE(openWindow(shell, false));
    const int swapsBefore = headless.swapCount;
    // Each inner list is one pass of the loop, and an empty one is a pass without messages. The
    // first two passes swap; the third sees Escape and leaves before its swap, which gives the
    // difference of 2.
    EXPECT_EQ(runLoop({{}, {}, {escapeDown}}), 0);
    EXPECT_EQ(headless.swapCount - swapsBefore, 2);
    EXPECT_FALSE(headless.hasWindow());
    EXPECT_EQ(shell.scene, nullptr);
}

TEST_F(MainLoop, ClosingTheWindowEndsWithStatusZeroBeforeAnotherFrame) {
    ASSERT_TRUE(openWindow(shell, false));
    const int swapsBefore = headless.swapCount;
    // The first pass swaps once. The second handles the close message and ends the loop before
    // drawing, so the count stays at 1.
    EXPECT_EQ(runLoop({{}, {plainMessage(WindowMessageType::Close)}}), 0);
    EXPECT_EQ(headless.swapCount - swapsBefore, 1);
    EXPECT_FALSE(headless.hasWindow());
}

TEST_F(MainLoop, MinimisedWindowIsNotDrawnButStillSwapped) {
    ASSERT_TRUE(openWindow(shell, false));
    EXPECT_EQ(runLoop({{}, {activateMessage(true)}, {}, {activateMessage(false)}, {escapeDown}}),
              0);
    // One entry per swap, telling whether that frame was drawn. Minimising in the second pass
    // turns drawing off until the fourth restores the window, and the Escape pass adds no entry,
    // so five passes leave four values.
    EXPECT_EQ(rendered, (std::vector<bool>{true, false, false, true}));
}

TEST_F(MainLoop, SizeChangesReachTheScenesViewport) {
    ASSERT_TRUE(openWindow(shell, false));
    std::vector<std::vector<GLint>> viewports;
    // Reads the viewport back from GL after every swap, while the context is still current. The
    // hook refers to a local vector, so no swap may follow the end of this test.
    afterSwap = [&] {
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        viewports.push_back({viewport[0], viewport[1], viewport[2], viewport[3]});
    };
    EXPECT_EQ(runLoop({{sizeMessage(320, 200)}, {sizeMessage(100, 0)}, {escapeDown}}), 0);
    // A height of 0 arrives as 1, and the Escape pass does not swap, so two sizes are recorded for
    // three passes.
    EXPECT_EQ(viewports, (std::vector<std::vector<GLint>>{{0, 0, 320, 200}, {0, 0, 100, 1}}));
}

TEST_F(MainLoop, F1RebuildsOnceInTheOtherModeAndKeepsTheKeyTable) {
    headless.displayModeResult = DisplayModeResult::Successful;
    ASSERT_TRUE(openWindow(shell, false));
    // Stands for another key held down during the rebuild. It must still be set afterwards, which
    // shows that the rebuild clears F1 without wiping the table.
    shell.input.keys[int{'W'}] = 1;
    // F1 stays held for several frames: the rebuild clears it, so it happens once.
    EXPECT_EQ(runLoop({{f1Down}, {}, {}, {escapeDown}}), 0);
    // One window from the opening above and one from the rebuild. A rebuild repeated while F1 is
    // held would raise this count.
    EXPECT_EQ(headless.windowsCreated, 2);
    EXPECT_EQ(headless.displayModeChanges, 1);
    EXPECT_TRUE(headless.windowFullscreen);
    EXPECT_TRUE(shell.settings.fullscreen);
    EXPECT_EQ(shell.input.keys[int{'W'}], 1);
    EXPECT_TRUE(shownTexts().empty()) << ::testing::PrintToString(shownTexts());
}

TEST_F(MainLoop, RefusedModeAtF1GoesOnInAWindowAndTriesAgainAtTheNextF1) {
    headless.questionAnswer = MessageAnswer::Yes;
    ASSERT_TRUE(openWindow(shell, false));
    // The display mode result is left at the platform's default, which refuses. Both presses
    // therefore rebuild into a window: three windows with the first one, two mode changes counted
    // although neither succeeded, and two messages per refusal, four in all.
    EXPECT_EQ(runLoop({{f1Down}, {f1Up}, {f1Down}, {escapeDown}}), 0);
    EXPECT_EQ(headless.windowsCreated, 3);
    EXPECT_EQ(headless.displayModeChanges, 2);
    EXPECT_FALSE(headless.windowFullscreen);
    EXPECT_EQ(shownTexts().size(), 4u);
}

// Each case runs in a fixture of its own: a fresh shell, platform and working folder, so the
// settings, the failure flag and the window parts a failed rebuild leaves cannot reach the
// next case.
namespace {
struct FailedRebuildCase {
    const char* label;
    MessageAnswer answer;
    // An empty string refuses nothing.
    const char* refusedEntryPoint;
    // nullptr removes nothing. The path is relative to the working folder of the test.
    const char* removedFile;
    Texts after;  // what follows the refused full-screen mode
};

// GoogleTest finds this through the namespace of its argument, so it has to stay beside the
// struct. Failures then show the label instead of the raw bytes.
void PrintTo(const FailedRebuildCase& c, std::ostream* out) {
    *out << c.label;
}
}  // namespace

class MainLoopFailedRebuild : public ShellTest,
                              public ::testing::WithParamInterface<FailedRebuildCase> {};

TEST_P(MainLoopFailedRebuild, EndsWithStatusOne) {
    const Texts refused = {
        "Chyba pri inicializacii grafickeho rezimu: The graphics mode is not supported.",
        "Chyba: Chyba pri inicializacii grafickeho rezimu. Chcete pokracovat v okne?"};
    const FailedRebuildCase& c = GetParam();
    headless.questionAnswer = c.answer;
    ASSERT_TRUE(openWindow(shell, false)) << c.label << ::testing::PrintToString(shownTexts());
    // Set after the window is open, so the first scene is built normally and just the rebuild at
    // F1 meets the missing part. The same goes for the file removed below.
    headless.refusedEntryPoint = c.refusedEntryPoint;
    if (c.removedFile) {
        ASSERT_EQ(std::remove(c.removedFile), 0) << c.label;
    }
    // The rebuild fails in the first pass, so the other two should not be reached. If the loop
    // went on by mistake, Escape would end it with 0 and the test would fail instead of hanging.
    EXPECT_EQ(runLoop({{f1Down}, {}, {escapeDown}}), 1) << c.label;
    Texts expected = refused;
    expected.insert(expected.end(), c.after.begin(), c.after.end());
    EXPECT_EQ(shownTexts(), expected) << c.label;
    EXPECT_FALSE(headless.hasWindow()) << c.label;
    EXPECT_EQ(shell.scene, nullptr) << c.label;
}

// Answering No ends before a new window exists; the other two cases get a window but no scene. A
// missing entry point adds no message of its own, whereas a missing file is named before the
// general error. The full names look like
// MainLoop/MainLoopFailedRebuild.EndsWithStatusOne/answer_no.
INSTANTIATE_TEST_SUITE_P(
    MainLoop, MainLoopFailedRebuild,
    ::testing::Values(
        FailedRebuildCase{
            "answer no", MessageAnswer::No, "", nullptr, {"ERROR: Program se uzavrie."}},
        FailedRebuildCase{"entry point missing",
                          MessageAnswer::Yes,
                          "glMultiTexCoord3fvARB",
                          nullptr,
                          {"ERROR: Chyba pri vytvarani sceny."}},
        FailedRebuildCase{"data file gone",
                          MessageAnswer::Yes,
                          "",
                          "data/font.bmp",
                          {"Nenájdený súbor: data/font.bmp", "ERROR: Chyba pri vytvarani sceny."}}),
    [](const ::testing::TestParamInfo<FailedRebuildCase>& info) {
        return testNameOf(info.param.label);
    });

// One fixture per case, as above: each start-up reads its own settings into a fresh shell.
namespace {
struct StartQuestionCase {
    const char* label;
    const char* initText;  // nullptr: no file
    MessageAnswer answer;
    // Left empty when the settings decide by themselves and no question may appear.
    Texts texts;
    bool fullscreen;
};

void PrintTo(const StartQuestionCase& c, std::ostream* out) {
    *out << c.label;
}
}  // namespace

class RunDemoStartQuestion : public ShellTest,
                             public ::testing::WithParamInterface<StartQuestionCase> {};

TEST_P(RunDemoStartQuestion, AsksAboutFullScreenInTheLanguageOfTheSettings) {
    const StartQuestionCase& c = GetParam();
    // Lets full screen succeed, so that a refused mode cannot add messages or turn the result into
    // a window.
    headless.displayModeResult = DisplayModeResult::Successful;
    headless.questionAnswer = c.answer;
    // The result is ignored, since the file need not be there. It has to be gone for the case
    // without a file.
    std::remove("data/init.txt");
    if (c.initText) {
        work.write("data/init.txt", c.initText);
    }
    // Queued before the start because runDemo returns only when its loop ends; this message lets
    // it finish by itself.
    headless.pendingMessages.push_back(escapeDown);
    EXPECT_EQ(runDemo(shell), 0) << c.label;
    EXPECT_EQ(shownTexts(), c.texts) << c.label;
    // Without a question there is no first message to look at.
    if (!c.texts.empty()) {
        EXPECT_EQ(headless.messages[0].buttons, MessageButtons::YesNo) << c.label;
        EXPECT_EQ(headless.messages[0].icon, MessageIcon::Question) << c.label;
    }
    // The question is settled before the window is made, so the answer must not cost a second one.
    EXPECT_EQ(headless.windowsCreated, 1) << c.label;
    EXPECT_EQ(headless.windowFullscreen, c.fullscreen) << c.label;
}

// In the third case y turns full screen on, m leaves it on but asks, and the answer No then wins.
// The last case has Yes waiting, so a question asked by mistake would open full screen and be
// noticed.
INSTANTIATE_TEST_SUITE_P(
    RunDemo, RunDemoStartQuestion,
    ::testing::Values(
        StartQuestionCase{"no file, answer no",
                          nullptr,
                          MessageAnswer::No,
                          {"Start FullScreen?: Would You Like To Run In Fullscreen Mode?"},
                          false},
        StartQuestionCase{"Slovak, answer yes",
                          "language=1\nfullscreen=m\n",
                          MessageAnswer::Yes,
                          {"Nastavenie obrazovky (pocas behu pomocou F1): Cela obrazovka?"},
                          true},
        StartQuestionCase{"answer no overrides fullscreen = y",
                          "fullscreen=y\nfullscreen=m\n",
                          MessageAnswer::No,
                          {"Start FullScreen?: Would You Like To Run In Fullscreen Mode?"},
                          false},
        StartQuestionCase{"no question asked", "fullscreen=n\n", MessageAnswer::Yes, {}, false}),
    [](const ::testing::TestParamInfo<StartQuestionCase>& info) {
        return testNameOf(info.param.label);
    });

using RunDemo = ShellTest;

TEST_F(RunDemo, FailedStartEndsWithStatusOne) {
    // With full screen turned off in the file, neither the start question nor a mode change can
    // add a message to the one expected. No Escape is queued, as the failed start must return
    // before the loop.
    work.write("data/init.txt", "fullscreen=n\n");
    headless.failingSteps = {HeadlessStep::CreateContext};
    EXPECT_EQ(runDemo(shell), 1);
    EXPECT_EQ(shownTexts(), Texts{"ERROR: Nejde vytvorit GL Rendering Context."});
}
