// The lit object of modes 2 to 5 with the renderer chosen by G: the fixed-function recipes, the
// shader twin, or the difference of the two.

#include "scene/frame_control.h"
#include "scene/scene.h"
#include "scene/twin/twin_frame.h"

// The twin chosen before it was ever built (a rebuild, a tool's state) is built here; a missing
// GLSL 1.20 is said here then, as the G key says it.
void Scene::drawLitObject(const PhaseEntry& entry, const Recipe& recipe) {
    prepareTwin(demo.rendering, twin, {platform, caps, shadingLanguageVersion(), report}, language);
    TwinFrame frame;
    frame.showModel = demo.showModel;
    frame.term = entry.twin;
    frame.globe = {normalMapTexture.name(), baseTexture.name(), demo.divisionN, demo.divisionM};
    frame.model = model.get();
    frame.lighting = {lightPosition, eyePosition, demo.ambient, demo.specular,
                      demo.specularExponent};
    drawWithRenderer(demo.rendering, twin.get(), frame, [&] { drawRecipe(recipe); });
    takeDifferenceFigures();
}

// A missing GLSL 1.20 is said once in a message box; a failing program has its log on standard
// error. Both go through the scene's report. Either way the picture stays fixed function.
void Scene::applyRendererKey(FrameKeys& keys) {
    if (takeKey(keys, 'G')) {
        stepRenderer(demo.rendering, twin, {platform, caps, shadingLanguageVersion(), report},
                     language);
    }
}
