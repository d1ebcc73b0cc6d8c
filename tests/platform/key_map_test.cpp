#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "app/shell.h"
#include "app/window_proc.h"
#include "platform/input_state.h"
#include "platform/key_map.h"
#include "platform/sdl_events.h"
#include "platform/virtual_keys.h"
#include "tests/support/test_platform.h"

namespace {
SDL_Event keyEvent(Uint32 type, SDL_Keycode key, Uint16 modifiers = KMOD_NONE) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    return event;
}

SDL_Event buttonEvent(Uint32 type, Uint8 button) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    return event;
}

SDL_Event wheelEvent(float preciseY, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = static_cast<Sint32>(preciseY);
    event.wheel.preciseY = preciseY;
    event.wheel.direction = direction;
    return event;
}

// A shell of its own for each test: its key table starts with nothing held.
class KeyTable : public ::testing::Test {
  protected:
    // Delivers an event the way the SDL platform and the window procedure do.
    void deliver(const SDL_Event& event) {
        WindowMessage message;
        if (translateSdlEvent(event, message)) {
            windowProc(shell, message);
        }
    }

    // A frame of the main loop has looked at the table; taps it saw are released.
    void frameSeesKeys() { releaseSeenTaps(shell); }
    int heldEntries() const {
        int held = 0;
        for (uint8_t entry : shell.input.keys) {
            held += entry != 0;
        }
        return held;
    }

    TestPlatform platform;
    Shell shell{platform};
};
}  // namespace

TEST_F(KeyTable, EveryKeyTheProgramReadsReachesItsEntryAndLeavesIt) {
    struct Case {
        SDL_Keycode key;
        int virtualKey;
    };
    const Case cases[] = {
        // Main loop and per-frame control.
        {SDLK_ESCAPE, VK_ESCAPE},
        {SDLK_F1, VK_F1},
        {SDLK_F12, VK_F12},
        {SDLK_LCTRL, VK_CONTROL},
        {SDLK_RCTRL, VK_CONTROL},
        {SDLK_l, 'L'},
        {SDLK_k, 'K'},
        {SDLK_o, 'O'},
        {SDLK_r, 'R'},
        {SDLK_v, 'V'},
        {SDLK_c, 'C'},
        {SDLK_SPACE, VK_SPACE},
        {SDLK_1, '1'},
        {SDLK_5, '5'},
        {SDLK_9, '9'},
        {SDLK_0, '0'},
        {SDLK_b, 'B'},
        {SDLK_m, 'M'},
        {SDLK_n, 'N'},
        {SDLK_h, 'H'},
        // Camera bindings.
        {SDLK_UP, VK_UP},
        {SDLK_DOWN, VK_DOWN},
        {SDLK_w, 'W'},
        {SDLK_s, 'S'},
        {SDLK_HOME, VK_HOME},
        {SDLK_END, VK_END},
        {SDLK_INSERT, VK_INSERT},
        {SDLK_d, 'D'},
        {SDLK_DELETE, VK_DELETE},
        {SDLK_a, 'A'},
        {SDLK_KP_PLUS, VK_ADD},
        {SDLK_KP_MINUS, VK_SUBTRACT},
        {SDLK_e, 'E'},
        {SDLK_q, 'Q'},
        {SDLK_LEFT, VK_LEFT},
        {SDLK_RIGHT, VK_RIGHT},
        {SDLK_PAGEUP, VK_PRIOR},
        {SDLK_PAGEDOWN, VK_NEXT},
        {SDLK_LSHIFT, VK_SHIFT},
        {SDLK_RSHIFT, VK_SHIFT},
        // The rest of the numbering.
        {SDLK_z, 'Z'},
        {SDLK_KP_0, VK_NUMPAD0},
        {SDLK_KP_1, VK_NUMPAD0 + 1},
        {SDLK_KP_9, VK_NUMPAD0 + 9},
        {SDLK_KP_MULTIPLY, VK_MULTIPLY},
        {SDLK_KP_PERIOD, VK_DECIMAL},
        {SDLK_KP_DIVIDE, VK_DIVIDE},
        {SDLK_F2, VK_F1 + 1},
        {SDLK_F13, VK_F13},
        {SDLK_F14, VK_F14},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(virtualKeyFor(c.key), c.virtualKey) << SDL_GetKeyName(c.key);
        deliver(keyEvent(SDL_KEYDOWN, c.key));
        EXPECT_EQ(shell.input.keys[c.virtualKey], 1) << SDL_GetKeyName(c.key);
        EXPECT_EQ(heldEntries(), 1) << SDL_GetKeyName(c.key);
        frameSeesKeys();
        deliver(keyEvent(SDL_KEYUP, c.key));
        EXPECT_EQ(heldEntries(), 0) << SDL_GetKeyName(c.key);
    }
}

TEST_F(KeyTable, KeysTheProgramDoesNotReadAndAltCombinationsChangeNothing) {
    const SDL_Event ignored[] = {
        keyEvent(SDL_KEYDOWN, SDLK_CAPSLOCK),
        keyEvent(SDL_KEYDOWN, SDLK_F15),
        keyEvent(SDL_KEYDOWN, SDLK_LALT),
        keyEvent(SDL_KEYDOWN, SDLK_PLUS),
        keyEvent(SDL_KEYDOWN, SDLK_w, KMOD_LALT),
        keyEvent(SDL_KEYDOWN, SDLK_F4, KMOD_RALT),
        buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE),
    };
    for (const SDL_Event& event : ignored) {
        deliver(event);
    }
    EXPECT_EQ(heldEntries(), 0);

    // A key held before Alt went down is still released.
    deliver(keyEvent(SDL_KEYDOWN, SDLK_w));
    frameSeesKeys();
    deliver(keyEvent(SDL_KEYUP, SDLK_w, KMOD_LALT));
    EXPECT_EQ(heldEntries(), 0);
}

TEST_F(KeyTable, AutoRepeatSetsAConsumedEntryAgain) {
    SDL_Event press = keyEvent(SDL_KEYDOWN, SDLK_SPACE);
    deliver(press);
    shell.input.keys[VK_SPACE] = 0;  // a once-per-press reader took it
    press.key.repeat = 1;
    deliver(press);
    EXPECT_EQ(shell.input.keys[VK_SPACE], 1);
}

TEST_F(KeyTable, MouseButtonsUseTheirOwnEntries) {
    deliver(buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT));
    EXPECT_EQ(shell.input.keys[VK_LBUTTON], 1);
    deliver(buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT));
    EXPECT_EQ(shell.input.keys[VK_RBUTTON], 1);
    frameSeesKeys();
    deliver(buttonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT));
    EXPECT_EQ(shell.input.keys[VK_LBUTTON], 0);
    EXPECT_EQ(shell.input.keys[VK_RBUTTON], 1);
    deliver(buttonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT));
    EXPECT_EQ(heldEntries(), 0);
}

TEST_F(KeyTable, OnlyASingleWheelNotchSetsItsEntry) {
    struct Case {
        float preciseY;
        Uint32 direction;
        int entry;  // 0: no entry set
    };
    const Case cases[] = {
        {1.0f, SDL_MOUSEWHEEL_NORMAL, VK_WHEEL_FORWARD},
        {-1.0f, SDL_MOUSEWHEEL_NORMAL, VK_WHEEL_BACKWARD},
        {1.0f, SDL_MOUSEWHEEL_FLIPPED, VK_WHEEL_BACKWARD},
        {1.9f, SDL_MOUSEWHEEL_NORMAL, VK_WHEEL_FORWARD},  // 228 of 120: still one notch
        {2.0f, SDL_MOUSEWHEEL_NORMAL, 0},
        {-2.0f, SDL_MOUSEWHEEL_NORMAL, 0},
        {0.5f, SDL_MOUSEWHEEL_NORMAL, 0},
        {-0.99f, SDL_MOUSEWHEEL_NORMAL, 0},
    };
    for (const Case& c : cases) {
        std::memset(shell.input.keys, 0, sizeof shell.input.keys);
        deliver(wheelEvent(c.preciseY, c.direction));
        EXPECT_EQ(heldEntries(), c.entry ? 1 : 0) << c.preciseY;
        if (c.entry) {
            EXPECT_EQ(shell.input.keys[c.entry], 1) << c.preciseY;
        }
    }
}

TEST_F(KeyTable, WheelDeltasCountInHundredTwentiethsOfANotch) {
    struct Case {
        int delta;
        int entry;
    };
    const Case cases[] = {{120, VK_WHEEL_FORWARD},   {239, VK_WHEEL_FORWARD},   {240, 0},  {119, 0},
                          {-120, VK_WHEEL_BACKWARD}, {-239, VK_WHEEL_BACKWARD}, {-240, 0}, {0, 0}};
    for (const Case& c : cases) {
        std::memset(shell.input.keys, 0, sizeof shell.input.keys);
        WindowMessage wheel;
        wheel.type = WindowMessageType::MouseWheel;
        wheel.wheelDelta = c.delta;
        windowProc(shell, wheel);
        EXPECT_EQ(heldEntries(), c.entry ? 1 : 0) << c.delta;
        if (c.entry) {
            EXPECT_EQ(shell.input.keys[c.entry], 1) << c.delta;
        }
    }
}

// A press and its release both between two frames: the next frame still sees the key, and the
// frame after it does not. Keys, buttons, and a release that comes after a frame alike.
TEST_F(KeyTable, ATapBetweenTwoFramesIsSeenByTheNextFrameOnce) {
    const struct {
        SDL_Event press;
        SDL_Event release;
        int entry;
    } taps[] = {
        {keyEvent(SDL_KEYDOWN, SDLK_ESCAPE), keyEvent(SDL_KEYUP, SDLK_ESCAPE), VK_ESCAPE},
        {keyEvent(SDL_KEYDOWN, SDLK_F12), keyEvent(SDL_KEYUP, SDLK_F12), VK_F12},
        {buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT),
         buttonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT), VK_LBUTTON},
    };
    for (const auto& tap : taps) {
        deliver(tap.press);
        deliver(tap.release);
        EXPECT_EQ(shell.input.keys[tap.entry], 1) << tap.entry << ": the frame must see the tap";
        frameSeesKeys();
        EXPECT_EQ(heldEntries(), 0) << tap.entry << ": and only that frame";
    }

    // A key held over a frame is released by its own release, at once.
    deliver(keyEvent(SDL_KEYDOWN, SDLK_w));
    frameSeesKeys();
    EXPECT_EQ(shell.input.keys[int{'W'}], 1);
    deliver(keyEvent(SDL_KEYUP, SDLK_w));
    EXPECT_EQ(shell.input.keys[int{'W'}], 0);

    // A tap a once-per-press reader took fires no second time.
    deliver(keyEvent(SDL_KEYDOWN, SDLK_SPACE));
    deliver(keyEvent(SDL_KEYUP, SDLK_SPACE));
    shell.input.keys[VK_SPACE] = 0;  // the frame took it
    frameSeesKeys();
    EXPECT_EQ(shell.input.keys[VK_SPACE], 0);
}

// Events between two frames, after a frame that saw the keys held before: what the next frame
// sees, and that the frame after it sees nothing. A key let go after a press no frame has seen
// waits for that frame with it; one let go before the press does not.
TEST_F(KeyTable, AQuickChordIsSeenAsTheChord) {
    const SDL_Event ctrlDown = keyEvent(SDL_KEYDOWN, SDLK_LCTRL);
    const SDL_Event ctrlUp = keyEvent(SDL_KEYUP, SDLK_LCTRL);
    const SDL_Event lDown = keyEvent(SDL_KEYDOWN, SDLK_l);
    const SDL_Event lUp = keyEvent(SDL_KEYUP, SDLK_l);
    const SDL_Event buttonDown = buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    const SDL_Event buttonUp = buttonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
    const struct {
        const char* what;
        std::vector<SDL_Event> heldBefore;
        std::vector<SDL_Event> batch;
        std::vector<int> seen;
    } cases[] = {
        {"Ctrl held, L tapped, Ctrl let go (xdotool key l keyup Control_L)",
         {ctrlDown},
         {lDown, lUp, ctrlUp},
         {VK_CONTROL, 'L'}},
        {"Ctrl let go while L is down", {ctrlDown}, {lDown, ctrlUp, lUp}, {VK_CONTROL, 'L'}},
        {"both pressed and let go between two frames",
         {},
         {ctrlDown, lDown, lUp, ctrlUp},
         {VK_CONTROL, 'L'}},
        {"Ctrl held, a click, Ctrl let go",
         {ctrlDown},
         {buttonDown, buttonUp, ctrlUp},
         {VK_CONTROL, VK_LBUTTON}},
        {"Ctrl let go before L is pressed", {ctrlDown}, {ctrlUp, lDown, lUp}, {'L'}},
        {"Ctrl let go with no press after a frame", {ctrlDown}, {ctrlUp}, {}},
    };
    for (const auto& c : cases) {
        shell.input = InputState{};  // the taps it still holds go with it
        for (const SDL_Event& event : c.heldBefore) {
            deliver(event);
        }
        frameSeesKeys();
        for (const SDL_Event& event : c.batch) {
            deliver(event);
        }
        EXPECT_EQ(heldEntries(), static_cast<int>(c.seen.size())) << c.what;
        for (int entry : c.seen) {
            EXPECT_EQ(shell.input.keys[entry], 1) << c.what << ": entry " << entry;
        }
        frameSeesKeys();
        EXPECT_EQ(heldEntries(), 0) << c.what << ": after the frame that saw them";
    }
}

TEST_F(KeyTable, LosingTheFocusReleasesEverythingHeld) {
    deliver(keyEvent(SDL_KEYDOWN, SDLK_w));
    deliver(keyEvent(SDL_KEYDOWN, SDLK_LSHIFT));
    deliver(buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    deliver(focus);
    EXPECT_EQ(heldEntries(), 0);
}
