/*
 * Turns one frame's keys into changes of the demo state: language, view, camera type, mouse mode,
 * lighting mode and phase, light position and phase parameters. takeKey serves steps made once per
 * press, while keyHeld serves changes that go on for as long as a key is down. applyParameterKeys
 * looks up the current phase's entry and hands M, N and B to the matching handler, so the mode and
 * phase should be settled by applyModeAndPhaseKeys first. Functions given frameRate divide by it
 * to keep speeds per second, so it must be above zero.
 */
#include "scene/frame_control.h"

#include <algorithm>
#include <cmath>

#include "platform/virtual_keys.h"
#include "scene/phase_table.h"

namespace {

float clampUnit(float value) {
    return std::min(1.0f, std::max(0.0f, value));
}

// Keeps divisionM at twice divisionN and divisionN at 3 or more: a request for 2 gives 3 and 6.
void setDivision(DemoState& state, int divisionN) {
    state.divisionN = std::max(3, divisionN);
    state.divisionM = 2 * state.divisionN;
}

// Moves one whole step per press, with no upper limit; N at 1 stays at 1.
void stepExponent(DemoState& state, FrameKeys& keys) {
    if (takeKey(keys, 'M')) {
        state.specularExponent += 1;
    }
    if (takeKey(keys, 'N')) {
        state.specularExponent = std::max(1, state.specularExponent - 1);
    }
}

// Changes the value for as long as the key is held and keeps it within 0 to 1; with M and N both
// held the steps cancel out except near the ends.
void stepUnitParameter(float& value, const FrameKeys& keys, float frameRate) {
    const float step = parameterStep(frameRate);
    if (keyHeld(keys, 'M')) {
        value = clampUnit(value + step);
    }
    if (keyHeld(keys, 'N')) {
        value = clampUnit(value - step);
    }
}

}  // namespace

bool applyLanguageKey(FrameKeys& keys, Language& language) {
    if (!keyHeld(keys, VK_CONTROL) || !keyHeld(keys, 'L')) {
        return false;
    }
    // Taking L uses up the press, so holding the pair does not switch back on the next frame. L
    // alone belongs to placeLight.
    takeKey(keys, 'L');
    language = language == Language::English ? Language::Slovak : Language::English;
    return true;
}

void applyViewKey(DemoState& state, FrameKeys& keys) {
    if (takeKey(keys, 'O')) {
        state.showModel = !state.showModel;
    }
}

bool applyCameraTypeKey(DemoState& state, FrameKeys& keys) {
    if (!takeKey(keys, 'V')) {
        return false;
    }
    // Cycles Walk, Walk with Orbit, Fly with Orbit, then Walk again; any other combination also
    // returns to Walk.
    switch (state.cameraType) {
        case Walk:
            state.cameraType = Walk | Orbit;
            break;
        case Walk | Orbit:
            state.cameraType = Fly | Orbit;
            break;
        default:
            state.cameraType = Walk;
            break;
    }
    return true;
}

bool applyMouseModeKey(DemoState& state, FrameKeys& keys) {
    if (!takeKey(keys, 'C')) {
        return false;
    }
    state.mouseModeQ3 = !state.mouseModeQ3;
    return true;
}

void applyModeAndPhaseKeys(DemoState& state, FrameKeys& keys) {
    if (takeKey(keys, VK_SPACE)) {
        state.mode = state.mode + 1 > 5 ? 1 : state.mode + 1;
        // 9 asks for the last phase of the new mode; the minimum below brings it into range.
        state.phase = 9;
    }
    // Digits come after Space, so a digit held in the same frame overrides the 9. With several
    // held, the highest wins.
    for (int digit = 1; digit <= 9; ++digit) {
        if (keyHeld(keys, '0' + digit)) {
            state.phase = digit;
        }
    }
    // Runs even when no key is down, so the initial phase 9 and a digit too high for the mode are
    // both reduced before the phase is used.
    state.phase = std::min(state.phase, phaseCount(state.mode));
}

// The position is passed in and returned, so the caller must store the result; only the rotating
// flag is kept in state.
Vector3 placeLight(DemoState& state, const FrameKeys& keys, Vector3 lightPosition, float frameRate,
                   const Vector3& cameraPosition) {
    if (state.lightRotating) {
        // Turns 30 degrees a second about the y axis, converted to radians: at 60 frames a second,
        // half a degree per frame.
        const float angle = 30.0f / frameRate * 0.017453292f;
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        // Both old coordinates are saved because the formula for z needs x from before the turn.
        const float x = lightPosition.x;
        const float z = lightPosition.z;
        lightPosition.x = x * c + z * s;
        lightPosition.z = z * c - x * s;
    }
    if (keyHeld(keys, 'L')) {
        lightPosition = cameraPosition;
        state.lightRotating = false;
    }
    // Tested after L, so with both held the light jumps to the camera and starts turning from
    // there on the next frame.
    if (keyHeld(keys, 'K')) {
        state.lightRotating = true;
    }
    return lightPosition;
}

// A held key moves a parameter by 0.2 a second: at 50 frames a second the step is 0.004, and the
// full range takes five seconds.
float parameterStep(float frameRate) {
    return 0.2f / frameRate;
}

// Returns true only in a Strength phase with M or N held; changes to the other parameters return
// false.
bool applyParameterKeys(DemoState& state, FrameKeys& keys, float frameRate) {
    const PhaseEntry& entry = phaseEntry(state);
    switch (entry.keys) {
        case ParameterKeys::None:
            break;
        case ParameterKeys::Division:
            applyDivisionKeys(state, keys);
            break;
        case ParameterKeys::Strength:
            return applyStrengthKeys(state, keys);
        case ParameterKeys::Ambient:
            applyAmbientKeys(state, keys, frameRate);
            break;
        case ParameterKeys::Exponent:
            applyExponentKeys(state, keys);
            break;
        case ParameterKeys::SelectedParameter:
            applySelectedParameterKeys(state, keys, frameRate, entry.parameterLine.withAmbient);
            break;
    }
    return false;
}

void applyDivisionKeys(DemoState& state, FrameKeys& keys) {
    if (takeKey(keys, 'M')) {
        setDivision(state, state.divisionN + 1);
    }
    if (takeKey(keys, 'N')) {
        setDivision(state, state.divisionN - 1);
    }
}

float strengthFactor(const FrameKeys& keys) {
    if (keyHeld(keys, 'M')) {
        return 1.3f;
    }
    if (keyHeld(keys, 'N')) {
        // The reciprocal of 1.3, so a frame of N undoes a frame of M: 1 becomes 1.3, then about 1
        // again.
        return 0.7692308f;
    }
    // Zero means neither key is held; it is never used as a multiplier. M wins when both are down.
    return 0.0f;
}

bool applyStrengthKeys(DemoState& state, const FrameKeys& keys) {
    const float factor = strengthFactor(keys);
    if (factor == 0.0f) {
        return false;
    }
    // No upper limit, but held long enough the strength would overflow to infinity and the
    // map to meaningless bytes; it stays at the last finite value instead.
    const float strength = state.dot3Strength * factor;
    if (std::isfinite(strength)) {
        state.dot3Strength = strength;
    }
    // Reports the held key even when the strength stayed at its last finite value.
    return true;
}

void applyAmbientKeys(DemoState& state, const FrameKeys& keys, float frameRate) {
    stepUnitParameter(state.ambient, keys, frameRate);
}

void applyExponentKeys(DemoState& state, FrameKeys& keys) {
    stepExponent(state, keys);
}

void applySelectedParameterKeys(DemoState& state, FrameKeys& keys, float frameRate,
                                bool withAmbient) {
    // Without the ambient term on screen, a choice of ambient left over from another phase
    // would let M and N change a value nobody sees.
    if (!withAmbient && state.selectedParameter == selectedAmbient) {
        state.selectedParameter = selectedExponent;
    }
    switch (state.selectedParameter) {
        case selectedAmbient:
            stepUnitParameter(state.ambient, keys, frameRate);
            break;
        case selectedExponent:
            stepExponent(state, keys);
            break;
        default:
            stepUnitParameter(state.specular, keys, frameRate);
            break;
    }
    // B is read last, so M and N in this frame still act on the old selection. With ambient shown
    // the order is ambient, exponent, specular, ambient; without it B swaps exponent and specular.
    if (takeKey(keys, 'B')) {
        if (withAmbient) {
            state.selectedParameter = (state.selectedParameter + 1) % 3;
        } else {
            state.selectedParameter =
                state.selectedParameter == selectedExponent ? selectedSpecular : selectedExponent;
        }
    }
}
