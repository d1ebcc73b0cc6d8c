#include "scene/frame_control.h"

#include <algorithm>
#include <cmath>

#include "platform/virtual_keys.h"

namespace {

float clampUnit(float value) {
    return std::min(1.0f, std::max(0.0f, value));
}

void setDivision(DemoState& state, int divisionN) {
    state.divisionN = std::max(3, divisionN);
    state.divisionM = 2 * state.divisionN;
}

void stepExponent(DemoState& state, InputState& input) {
    if (takeKey(input, 'M')) {
        state.specularExponent += 1;
    }
    if (takeKey(input, 'N')) {
        state.specularExponent = std::max(1, state.specularExponent - 1);
    }
}

void stepUnitParameter(float& value, const InputState& input, float frameRate) {
    const float step = parameterStep(frameRate);
    if (keyHeld(input, 'M')) {
        value = clampUnit(value + step);
    }
    if (keyHeld(input, 'N')) {
        value = clampUnit(value - step);
    }
}

}  // namespace

bool keyHeld(const InputState& input, int key) {
    return input.keys[key] != 0;
}

bool takeKey(InputState& input, int key) {
    if (!keyHeld(input, key)) {
        return false;
    }
    input.keys[key] = 0;
    return true;
}

bool applyLanguageKey(InputState& input, Language& language) {
    if (!keyHeld(input, VK_CONTROL) || !keyHeld(input, 'L')) {
        return false;
    }
    takeKey(input, 'L');
    language = language == Language::English ? Language::Slovak : Language::English;
    return true;
}

void applyViewKey(DemoState& state, InputState& input) {
    if (takeKey(input, 'O')) {
        state.showModel = !state.showModel;
    }
}

bool applyCameraTypeKey(DemoState& state, InputState& input) {
    if (!takeKey(input, 'V')) {
        return false;
    }
    switch (state.cameraType) {
        case cameraTypeWalk:
            state.cameraType = cameraTypeWalkOrbit;
            break;
        case cameraTypeWalkOrbit:
            state.cameraType = cameraTypeFlyOrbit;
            break;
        default:
            state.cameraType = cameraTypeWalk;
            break;
    }
    return true;
}

bool applyMouseModeKey(DemoState& state, InputState& input) {
    if (!takeKey(input, 'C')) {
        return false;
    }
    state.mouseModeQ3 = !state.mouseModeQ3;
    return true;
}

void applyModeAndPhaseKeys(DemoState& state, InputState& input) {
    if (takeKey(input, VK_SPACE)) {
        state.mode = state.mode + 1 > 5 ? 1 : state.mode + 1;
        state.phase = 9;
    }
    for (int digit = 1; digit <= 9; ++digit) {
        if (keyHeld(input, '0' + digit)) {
            state.phase = digit;
        }
    }
    state.phase = std::min(state.phase, lastPhase(state.mode));
}

Vector3 placeLight(DemoState& state, const InputState& input, Vector3 lightPosition,
                   float frameRate, const Vector3& cameraPosition) {
    if (state.lightRotating) {
        const float angle = 30.0f / frameRate * 0.017453292f;
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        const float x = lightPosition.x;
        const float z = lightPosition.z;
        lightPosition.x = x * c + z * s;
        lightPosition.z = z * c - x * s;
    }
    if (keyHeld(input, 'L')) {
        lightPosition = cameraPosition;
        state.lightRotating = false;
    }
    if (keyHeld(input, 'K')) {
        state.lightRotating = true;
    }
    return lightPosition;
}

float parameterStep(float frameRate) {
    return 0.2f / frameRate;
}

void applyDivisionKeys(DemoState& state, InputState& input) {
    if (takeKey(input, 'M')) {
        setDivision(state, state.divisionN + 1);
    }
    if (takeKey(input, 'N')) {
        setDivision(state, state.divisionN - 1);
    }
}

float strengthFactor(const InputState& input) {
    if (keyHeld(input, 'M')) {
        return 1.3f;
    }
    if (keyHeld(input, 'N')) {
        return 0.7692308f;
    }
    return 0.0f;
}

void applyAmbientKeys(DemoState& state, const InputState& input, float frameRate) {
    stepUnitParameter(state.ambient, input, frameRate);
}

void applyExponentKeys(DemoState& state, InputState& input) {
    stepExponent(state, input);
}

void applySelectedParameterKeys(DemoState& state, InputState& input, float frameRate,
                                bool withAmbient) {
    // Without the ambient term on screen, a choice of ambient left over from another phase
    // would let M and N change a value nobody sees.
    if (!withAmbient && state.selectedParameter == selectedAmbient) {
        state.selectedParameter = selectedExponent;
    }
    switch (state.selectedParameter) {
        case selectedAmbient:
            stepUnitParameter(state.ambient, input, frameRate);
            break;
        case selectedExponent:
            stepExponent(state, input);
            break;
        default:
            stepUnitParameter(state.specular, input, frameRate);
            break;
    }
    if (takeKey(input, 'B')) {
        if (withAmbient) {
            state.selectedParameter = (state.selectedParameter + 1) % 3;
        } else {
            state.selectedParameter =
                state.selectedParameter == selectedExponent ? selectedSpecular : selectedExponent;
        }
    }
}
