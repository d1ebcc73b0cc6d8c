// The lit object of modes 2 to 5 with the renderer chosen by G: the fixed-function recipes, the
// shader twin, or the difference of the two.

#include <iostream>

#include "scene/frame_control.h"
#include "scene/scene.h"
#include "scene/twin/twin_frame.h"

void Scene::drawLitObject(const PhaseEntry& entry, const Recipe& recipe) {
    std::string message;
    prepareTwin(demo.rendering, twin, {platform, caps, shadingLanguageVersion()}, std::cerr,
                language, message);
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
// error. Either way the picture stays fixed function.
void Scene::applyRendererKey(FrameKeys& keys) {
    if (!takeKey(keys, 'G')) {
        return;
    }
    std::string message;
    stepRenderer(demo.rendering, twin, {platform, caps, shadingLanguageVersion()}, std::cerr,
                 language, message);
    if (!message.empty()) {
        platform.messageBox("Lumivale", message, MessageButtons::Ok, MessageIcon::Information,
                            MessageOwner::Window);
    }
}
