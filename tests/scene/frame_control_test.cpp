/*
 * Drives the per-frame key rules without a window: a test fills a key table, takes a snapshot of
 * it, hands the snapshot to a rule and then checks both the demo state and what is left in the
 * table. A key cleared in the table acts once per press, while one left at 1 goes on acting in
 * later frames. Rules that move a value steadily also take the frame rate, so the tests pick low
 * rates to get large, easily computed steps. Where two rules use the same key, the order of the
 * calls within a frame decides which of them sees it.
 */
#include "scene/frame_control.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "platform/settings.h"
#include "platform/virtual_keys.h"
#include "tests/support/vector_checks.h"

namespace {

// The key table with the keys held, and one frame's snapshot of it: the rules read the
// snapshot and clear what they take in both.
struct Frame {
    explicit Frame(std::initializer_list<int> held) {
        for (int key : held) {
            table.keys[key] = 1;
        }
        // The snapshot has to follow the loop, or the rules would find no key held.
        keys = snapshotKeys(table);
    }
    // The rules are given keys alone and yet change table, so keys is tied to this object's own
    // table; a copied Frame would go on clearing the keys of the one it came from.
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;
    InputState table;
    FrameKeys keys;
};

constexpr float near = 1e-4f;

TEST(DemoStateTest, StartsWithModeFivePhaseThreeOnTheModelLitFromAbove) {
    DemoState state;
    Frame input({});
    // With no key held the rule still applies the phase limit, and phase 3 is just within the
    // limit of mode 5.
    applyModeAndPhaseKeys(state, input.keys);
    EXPECT_EQ(state.mode, 5);
    EXPECT_EQ(state.phase, 3);
    EXPECT_TRUE(state.showModel);
    expectVector(state.modelLightPosition, Vector3(0.0f, 5.0f, 5.0f), near);
    expectVector(state.globeLightPosition, Vector3(1.1f, 2.1f, -1.8f), near);
    EXPECT_EQ(state.divisionM, 2 * state.divisionN);
}

struct ModePhaseCase {
    const char* name;
    int mode;
    int phase;
    std::initializer_list<int> keys;
    int expectedMode;
    int expectedPhase;
};

TEST(FrameControlTest, SpaceAndDigitsPickModeAndPhaseWithinTheLimits) {
    // The expected values follow three steps in order: space moves to the next mode and takes its
    // last phase, the highest held digit then replaces the phase, and the limit of the resulting
    // mode is applied last. The limits for modes 1 to 5 are 5, 4, 7, 5 and 3. So '2' and '7' held
    // in mode 2 first choose 7, which is cut to 4.
    const ModePhaseCase cases[] = {
        {"space from 5 wraps to 1 at its last phase", 5, 3, {VK_SPACE}, 1, 5},
        {"space from 1 gives mode 2 phase 4", 1, 2, {VK_SPACE}, 2, 4},
        {"space from 2 gives mode 3 phase 7", 2, 1, {VK_SPACE}, 3, 7},
        {"space from 3 gives mode 4 phase 5", 3, 1, {VK_SPACE}, 4, 5},
        {"space from 4 gives mode 5 phase 3", 4, 1, {VK_SPACE}, 5, 3},
        {"highest held digit wins", 3, 1, {'2', '7'}, 3, 7},
        {"digits beyond the limit are reduced", 2, 1, {'2', '7'}, 2, 4},
        {"a digit after space picks its phase", 1, 1, {VK_SPACE, '2'}, 2, 2},
        {"nothing held keeps an allowed phase", 3, 6, {}, 3, 6},
        {"a large phase left over is reduced", 1, 9, {}, 1, 5},
        {"a mode outside 1 to 5 follows mode 5's limit", 7, 9, {}, 7, 3},
    };
    for (const ModePhaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        DemoState state;
        state.mode = c.mode;
        state.phase = c.phase;
        Frame input(c.keys);
        applyModeAndPhaseKeys(state, input.keys);
        EXPECT_EQ(state.mode, c.expectedMode);
        EXPECT_EQ(state.phase, c.expectedPhase);
        EXPECT_EQ(input.table.keys[VK_SPACE], 0) << "space acts once per press";
        for (int key : c.keys) {
            if (key != VK_SPACE) {
                EXPECT_EQ(input.table.keys[key], 1) << "digits stay recorded";
            }
        }
    }
}

TEST(FrameControlTest, RotatingLightTurnsThirtyDegreesPerSecondAboutTheVerticalAxis) {
    DemoState state;
    // Set directly, because pressing K would leave the first frame without any turn.
    state.lightRotating = true;
    Frame none({});
    const Vector3 camera(0.0f, 1.0f, 10.0f);
    // One frame of a whole second turns 30 degrees: +X towards -Z.
    expectVector(placeLight(state, none.keys, Vector3(10.0f, 2.0f, 0.0f), 1.0f, camera),
                 Vector3(10.0f * std::cos(0.5235988f), 2.0f, -5.0f), near);
    // Thirty frames at 30 per second add up to the same turn.
    Vector3 light(10.0f, 2.0f, 0.0f);
    // The fourth argument is the frame rate, so each call turns 30 / 30 = 1 degree. Each result is
    // fed back in, which also shows that rounding does not build up beyond the tolerance.
    for (int frame = 0; frame < 30; ++frame) {
        light = placeLight(state, none.keys, light, 30.0f, camera);
    }
    expectVector(light, Vector3(10.0f * std::cos(0.5235988f), 2.0f, -5.0f), near);
}

TEST(FrameControlTest, KThenLOrbitsThenJumpsToTheCameraAndStops) {
    DemoState state;
    const Vector3 camera(3.0f, 4.0f, 5.0f);
    const Vector3 start(0.0f, 5.0f, 5.0f);
    Frame k({'K'});
    Vector3 light = placeLight(state, k.keys, start, 60.0f, camera);
    expectVector(light, start, near);  // K starts the rotation from the next frame on
    EXPECT_TRUE(state.lightRotating);

    Frame none({});
    light = placeLight(state, none.keys, light, 60.0f, camera);
    // At 60 frames per second one frame turns half a degree. The light starts at x = 0, z = 5, so
    // its x becomes 5 sin(0.5°), about 0.044.
    EXPECT_NEAR(light.x, 5.0f * std::sin(0.5f * 0.017453292f), 1e-4f);

    Frame l({'L'});
    light = placeLight(state, l.keys, light, 60.0f, camera);
    expectVector(light, camera, near);
    EXPECT_FALSE(state.lightRotating);
    // With the rotation off and no key held, the position passed in comes back unchanged.
    expectVector(placeLight(state, none.keys, light, 60.0f, camera), camera, near);

    // K and L together: at the camera now, orbiting from the next frame on.
    Frame both({'K', 'L'});
    light = placeLight(state, both.keys, start, 60.0f, camera);
    expectVector(light, camera, near);
    EXPECT_TRUE(state.lightRotating);
    // Neither light key is consumed, unlike the L of Ctrl+L, which the language rule clears.
    EXPECT_EQ(both.table.keys[int{'L'}], 1);
    EXPECT_EQ(both.table.keys[int{'K'}], 1);
}

TEST(FrameControlTest, CtrlLSwitchesTheLanguageOncePerPressAndLeavesTheLight) {
    Language language = Language::English;
    const Language before = language;
    DemoState state;
    Frame input({VK_CONTROL, 'L'});
    EXPECT_TRUE(applyLanguageKey(input.keys, language));
    EXPECT_NE(language, before);
    // This clearing is what separates the two uses of L: the language rule has to run before
    // placeLight in a frame, or the light would jump to the camera as well.
    EXPECT_EQ(input.table.keys[int{'L'}], 0);
    // The light rule of the same frame no longer sees L.
    const Vector3 light(0.0f, 5.0f, 5.0f);
    expectVector(placeLight(state, input.keys, light, 60.0f, Vector3(9.0f, 9.0f, 9.0f)), light,
                 near);
    // Ctrl still held, L not pressed again: no second switch.
    EXPECT_FALSE(applyLanguageKey(input.keys, language));
    EXPECT_NE(language, before);
    // L alone is the light key, not the language key.
    Frame lOnly({'L'});
    EXPECT_FALSE(applyLanguageKey(lOnly.keys, language));
    EXPECT_EQ(lOnly.table.keys[int{'L'}], 1);
}

TEST(FrameControlTest, DivisionKeysActOncePerPressAndStopAtThreeBands) {
    DemoState state;
    state.divisionN = 5;
    // A new Frame stands for a new press. From 5 the first two presses give 4 and 3, and the other
    // three change nothing.
    for (int press = 0; press < 5; ++press) {
        Frame n({'N'});
        applyDivisionKeys(state, n.keys);
        EXPECT_EQ(n.table.keys[int{'N'}], 0);
    }
    EXPECT_EQ(state.divisionN, 3);
    EXPECT_EQ(state.divisionM, 6);
    // One hundred presses raise 3 to 103, so no upper limit applies in this range, and divisionM
    // is kept at twice divisionN.
    for (int press = 0; press < 100; ++press) {
        Frame m({'M'});
        applyDivisionKeys(state, m.keys);
    }
    EXPECT_EQ(state.divisionN, 103);
    EXPECT_EQ(state.divisionM, 206);
    // M and N in one frame cancel.
    Frame both({'M', 'N'});
    // Starting from 103, well above the minimum of 3, the result does not depend on which key is
    // handled first.
    applyDivisionKeys(state, both.keys);
    EXPECT_EQ(state.divisionN, 103);
}

TEST(FrameControlTest, AmbientAndStrengthKeysActWhileHeld) {
    DemoState state;
    Frame m({'M'});
    // The step is 0.2 divided by the frame rate: at 2 frames per second ambient goes from its
    // initial 0.4 to 0.5.
    applyAmbientKeys(state, m.keys, 2.0f);
    EXPECT_NEAR(state.ambient, 0.5f, 1e-6f);
    EXPECT_EQ(m.table.keys[int{'M'}], 1);
    state.ambient = 0.95f;
    // The same Frame serves again because M stays recorded. The full step of 0.2 would give 1.15,
    // so the value stops at exactly 1.
    applyAmbientKeys(state, m.keys, 1.0f);
    EXPECT_EQ(state.ambient, 1.0f);
    Frame n({'N'});
    state.ambient = 0.05f;
    applyAmbientKeys(state, n.keys, 1.0f);
    EXPECT_EQ(state.ambient, 0.0f);

    EXPECT_FLOAT_EQ(strengthFactor(Frame({'M'}).keys), 1.3f);
    EXPECT_FLOAT_EQ(strengthFactor(Frame({'N'}).keys), 0.7692308f);
    // M takes precedence when both are held. N gives 1 / 1.3, so one step each way restores the
    // strength.
    EXPECT_FLOAT_EQ(strengthFactor(Frame({'M', 'N'}).keys), 1.3f);
    // Zero stands for no key held and is not a factor: multiplying by it unchecked would wipe out
    // the strength.
    EXPECT_EQ(strengthFactor(Frame({}).keys), 0.0f);
}

TEST(FrameControlTest, ExponentKeysActOncePerPressAndKeepAtLeastOne) {
    DemoState state;
    state.specularExponent = 2;
    Frame n({'N'});
    applyExponentKeys(state, n.keys);
    EXPECT_EQ(state.specularExponent, 1);
    EXPECT_EQ(n.table.keys[int{'N'}], 0);
    // The first N was cleared when it acted, so testing the lower limit needs a fresh press.
    Frame again({'N'});
    applyExponentKeys(state, again.keys);
    EXPECT_EQ(state.specularExponent, 1);
    Frame m({'M'});
    applyExponentKeys(state, m.keys);
    EXPECT_EQ(state.specularExponent, 2);
    EXPECT_EQ(m.table.keys[int{'M'}], 0);
}

// One frame of the shared M, N and B rule. The selected parameter is 0 for ambient, 1 for the
// exponent and 2 for specular; withAmbient tells whether ambient may be chosen at all.
struct SelectedParameterCase {
    const char* name;
    bool withAmbient;
    int selected;
    std::initializer_list<int> keys;
    int expectedSelected;
    float expectedAmbient;
    int expectedExponent;
    float expectedSpecular;
    // Whether M is still recorded afterwards: it is left for ambient and specular, which move
    // while it is held, and cleared for the exponent, which steps once per press. It is also false
    // where M was not pressed.
    bool mStaysHeld;
};

TEST(FrameControlTest, SelectedParameterRules) {
    // Frame rate 2: a held key moves ambient and specular by 0.1.
    const SelectedParameterCase cases[] = {
        {"ambient left over becomes the exponent", false, 0, {}, 1, 0.4f, 4, 0.8f, false},
        {"and M then raises the exponent", false, 0, {'M'}, 1, 0.4f, 5, 0.8f, false},
        {"B steps exponent to specular", false, 1, {'B'}, 2, 0.4f, 4, 0.8f, false},
        {"B steps specular back to exponent", false, 2, {'B'}, 1, 0.4f, 4, 0.8f, false},
        {"B with ambient: 0 to 1", true, 0, {'B'}, 1, 0.4f, 4, 0.8f, false},
        {"B with ambient: 1 to 2", true, 1, {'B'}, 2, 0.4f, 4, 0.8f, false},
        {"B with ambient: 2 to 0", true, 2, {'B'}, 0, 0.4f, 4, 0.8f, false},
        {"M on ambient while held", true, 0, {'M'}, 0, 0.5f, 4, 0.8f, true},
        {"N on specular while held", true, 2, {'N'}, 2, 0.4f, 4, 0.7f, false},
        {"M on specular while held", false, 2, {'M'}, 2, 0.4f, 4, 0.9f, true},
        {"N on the exponent", true, 1, {'N'}, 1, 0.4f, 3, 0.8f, false},
        {"M acts on the old choice before B", true, 1, {'M', 'B'}, 2, 0.4f, 5, 0.8f, false},
        {"M and N on specular cancel", true, 2, {'M', 'N'}, 2, 0.4f, 4, 0.8f, true},
    };
    for (const SelectedParameterCase& c : cases) {
        SCOPED_TRACE(c.name);
        DemoState state;
        // The other values keep their defaults, ambient 0.4, exponent 4 and specular 0.8, from
        // which the expected results are counted.
        state.selectedParameter = c.selected;
        Frame input(c.keys);
        applySelectedParameterKeys(state, input.keys, 2.0f, c.withAmbient);
        EXPECT_EQ(state.selectedParameter, c.expectedSelected);
        EXPECT_NEAR(state.ambient, c.expectedAmbient, 1e-6f);
        EXPECT_EQ(state.specularExponent, c.expectedExponent);
        EXPECT_NEAR(state.specular, c.expectedSpecular, 1e-6f);
        EXPECT_EQ(input.table.keys[int{'M'}] != 0, c.mStaysHeld);
        EXPECT_EQ(input.table.keys[int{'B'}], 0);
    }
}

TEST(FrameControlTest, SpecularAndAmbientStayWithinZeroAndOne) {
    DemoState state;
    state.selectedParameter = selectedSpecular;
    state.specular = 0.02f;
    Frame n({'N'});
    // One frame at rate 1 would take off 0.2, leaving -0.18, so the value is held at 0.
    applySelectedParameterKeys(state, n.keys, 1.0f, true);
    EXPECT_EQ(state.specular, 0.0f);
    state.selectedParameter = selectedAmbient;
    state.ambient = 0.9f;
    Frame m({'M'});
    // The last argument has to be true here: without ambient on offer the choice would switch to
    // the exponent and ambient would stay at 0.9.
    applySelectedParameterKeys(state, m.keys, 1.0f, true);
    EXPECT_EQ(state.ambient, 1.0f);
}

TEST(FrameControlTest, ViewCameraTypeAndMouseModeKeys) {
    DemoState state;
    Frame o({'O'});
    applyViewKey(state, o.keys);
    EXPECT_FALSE(state.showModel);
    EXPECT_EQ(o.table.keys[int{'O'}], 0);

    // Pairs of the type before and after one press of V. The first three form the cycle; 3 and 258
    // lie outside it and lead back to 1.
    const int cycle[][2] = {{1, 257}, {257, 259}, {259, 1}, {3, 1}, {258, 1}};
    for (const auto& step : cycle) {
        state.cameraType = step[0];
        Frame v({'V'});
        EXPECT_TRUE(applyCameraTypeKey(state, v.keys));
        EXPECT_EQ(state.cameraType, step[1]) << "from " << step[0];
        EXPECT_EQ(v.table.keys[int{'V'}], 0);
    }
    Frame none({});
    EXPECT_FALSE(applyCameraTypeKey(state, none.keys));

    Frame c({'C'});
    EXPECT_TRUE(applyMouseModeKey(state, c.keys));
    EXPECT_FALSE(state.mouseModeQ3);
    EXPECT_EQ(c.table.keys[int{'C'}], 0);
    // C was consumed by the first call, so repeating it on the same frame reports no change and
    // does not toggle the mode back.
    EXPECT_FALSE(applyMouseModeKey(state, c.keys));
    EXPECT_FALSE(state.mouseModeQ3);
}

}  // namespace
