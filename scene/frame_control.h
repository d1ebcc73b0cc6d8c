#pragma once
// The keys that steer the demo, one rule per function, as plain changes of DemoState read from
// the frame's snapshot of the key table. Keys acting once per press are cleared by the rule that
// consumes them; keys acting while held stay recorded. The scene calls these in the order of
// its frame, before and after the drawing, never from inside it.

#include "geometry/vector3.h"
#include "platform/settings.h"
#include "scene/demo_state.h"
#include "scene/frame_keys.h"

// Ctrl+L switches the language of every text; L is cleared so the light stays where it is.
bool applyLanguageKey(FrameKeys& keys, Language& language);
// O switches between the model and the globe.
void applyViewKey(DemoState& state, FrameKeys& keys);
// V cycles the globe camera's type WALK -> WALK & STRED -> FLY & STRED -> WALK; true when it
// changed, so that the camera can rebind its keys and reset. Only the globe view reads V.
bool applyCameraTypeKey(DemoState& state, FrameKeys& keys);
// C flips the globe camera's mouse mode between q3 and 3ds; true when it flipped.
bool applyMouseModeKey(DemoState& state, FrameKeys& keys);
// Space steps the mode (and starts it at its last phase), digits pick a phase, the highest held
// digit winning; then the phase is kept within the mode.
void applyModeAndPhaseKeys(DemoState& state, FrameKeys& keys);

// Where the light is this frame: turned about the vertical axis at 30 degrees per second while
// rotating, moved to the camera by L (which stops the rotation), set rotating by K.
Vector3 placeLight(DemoState& state, const FrameKeys& keys, Vector3 lightPosition, float frameRate,
                   const Vector3& cameraPosition);

// The step of a held key on a parameter from 0 to 1: 0.2 per second.
float parameterStep(float frameRate);

// M, N and B as the current phase's entry in the phase table says. True when the normal-map
// strength stepped: the frame then ends after its picture with the notice, and the map is
// rebuilt at the new strength.
bool applyParameterKeys(DemoState& state, FrameKeys& keys, float frameRate);

// The rules applyParameterKeys picks from.
// Mode 1: M and N refine and coarsen the globe mesh (once per press, at least 3 bands).
void applyDivisionKeys(DemoState& state, FrameKeys& keys);
// Mode 2: the factor a held M (1.3) or N (1/1.3) applies to the normal-map strength, or 0 when
// neither is held. The keys stay held, so the map is rebuilt every frame they are.
float strengthFactor(const FrameKeys& keys);
// The factor applied; true when M or N was held, even where the strength could grow no further
// (it stays at its last finite value).
bool applyStrengthKeys(DemoState& state, const FrameKeys& keys);
// Mode 3: M and N raise and lower the ambient term while held.
void applyAmbientKeys(DemoState& state, const FrameKeys& keys, float frameRate);
// Mode 4 phase 3: M and N change the specular exponent once per press.
void applyExponentKeys(DemoState& state, FrameKeys& keys);
// Modes 4 and 5 with the parameter line: M and N change the parameter B selected, then B
// selects the next one. withAmbient: the phase adds the ambient term, so ambient is one of the
// choices; otherwise only exponent and specular are.
void applySelectedParameterKeys(DemoState& state, FrameKeys& keys, float frameRate,
                                bool withAmbient);
