#pragma once
// What the user has chosen in the demo: view, camera type, lighting mode and phase, the
// parameters of the modes and where the light is. It lives outside the scene, so an F1 rebuild
// (a new window, a new scene) carries on with the same picture.

#include "camera/camera.h"
#include "geometry/vector3.h"
#include "scene/fixes/fix_choice.h"
#include "scene/twin/renderer_choice.h"

// Which parameter B, M and N act on in the specular modes.
constexpr int selectedAmbient = 0;
constexpr int selectedExponent = 1;
constexpr int selectedSpecular = 2;

struct DemoState {
    bool showModel = true;                 // the 3DS model with its camera; false: the globe
    CameraType cameraType = Walk | Orbit;  // the globe camera's; V steps it
    int divisionN = 20;                    // globe latitude bands, at least 3
    int divisionM = 40;                    // globe longitude segments, always 2 * divisionN
    int mode = 5;                          // lighting mode 1 to 5
    int phase = 9;                         // reduced to the mode's last phase every frame
    float ambient = 0.4f;
    float dot3Strength = 1.0f;  // strength of the globe's normal map
    float specular = 0.8f;
    int specularExponent = 4;  // passes multiplying N.H, at least 1
    int selectedParameter = selectedExponent;
    bool mouseModeQ3 = true;
    Vector3 globeLightPosition = Vector3(1.1f, 2.1f, -1.8f);
    // In the built-in model's frame: the world's for the built-in model and every fitted one;
    // a model kept in its own units sees it carried onto its own box (scene/model_view.h).
    Vector3 modelLightPosition = Vector3(0.0f, 5.0f, 5.0f);
    bool lightRotating = false;
    RendererState rendering;  // fixed function, the shader twin or their difference (G)
    FixState fixes;           // the fixes of the fixed-function recipes (U)
};
