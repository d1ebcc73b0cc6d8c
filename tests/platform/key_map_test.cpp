#include <gtest/gtest.h>

#include <cstring>

#include "platform/input_state.h"
#include "app/window_proc.h"
#include "platform/key_map.h"
#include "platform/sdl_events.h"
#include "platform/virtual_keys.h"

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

// Delivers an event the way the SDL platform and the window procedure do.
void deliver(const SDL_Event& event) {
    WindowMessage message;
    if (translateSdlEvent(event, message)) {
        windowProc(message);
    }
}

int heldEntries() {
    int held = 0;
    for (uint8_t entry : inputState.keys) {
        held += entry != 0;
    }
    return held;
}

class KeyTable : public ::testing::Test {
  protected:
    void SetUp() override { std::memset(inputState.keys, 0, sizeof inputState.keys); }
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
        EXPECT_EQ(inputState.keys[c.virtualKey], 1) << SDL_GetKeyName(c.key);
        EXPECT_EQ(heldEntries(), 1) << SDL_GetKeyName(c.key);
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
    deliver(keyEvent(SDL_KEYUP, SDLK_w, KMOD_LALT));
    EXPECT_EQ(heldEntries(), 0);
}

TEST_F(KeyTable, AutoRepeatSetsAConsumedEntryAgain) {
    SDL_Event press = keyEvent(SDL_KEYDOWN, SDLK_SPACE);
    deliver(press);
    inputState.keys[VK_SPACE] = 0;  // a once-per-press reader took it
    press.key.repeat = 1;
    deliver(press);
    EXPECT_EQ(inputState.keys[VK_SPACE], 1);
}

TEST_F(KeyTable, MouseButtonsUseTheirOwnEntries) {
    deliver(buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT));
    EXPECT_EQ(inputState.keys[VK_LBUTTON], 1);
    deliver(buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT));
    EXPECT_EQ(inputState.keys[VK_RBUTTON], 1);
    deliver(buttonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT));
    EXPECT_EQ(inputState.keys[VK_LBUTTON], 0);
    EXPECT_EQ(inputState.keys[VK_RBUTTON], 1);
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
        std::memset(inputState.keys, 0, sizeof inputState.keys);
        deliver(wheelEvent(c.preciseY, c.direction));
        EXPECT_EQ(heldEntries(), c.entry ? 1 : 0) << c.preciseY;
        if (c.entry) {
            EXPECT_EQ(inputState.keys[c.entry], 1) << c.preciseY;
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
        std::memset(inputState.keys, 0, sizeof inputState.keys);
        WindowMessage wheel;
        wheel.type = WindowMessageType::MouseWheel;
        wheel.wheelDelta = c.delta;
        windowProc(wheel);
        EXPECT_EQ(heldEntries(), c.entry ? 1 : 0) << c.delta;
        if (c.entry) {
            EXPECT_EQ(inputState.keys[c.entry], 1) << c.delta;
        }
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
