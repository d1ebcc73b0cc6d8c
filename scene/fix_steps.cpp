// The fixes of the fixed-function recipes in the scene: U, the normal maps' mipmap levels kept
// as the choice wants them, the normalisation cube map, and the difference view's figures,
// which show how far each fix goes.

#include "gl/normalisation_cube_map.h"
#include "gl/texture_rebuild.h"
#include "scene/fixes/fix_texts.h"
#include "scene/phase_table.h"
#include "scene/scene.h"
#include "scene/twin/twin_frame.h"

namespace {
// How often the difference view takes its figures again within one phase: a few times a second
// keeps them live at a cost the frame rate hardly shows.
constexpr float figureSeconds = 0.25f;
}  // namespace

// Without cube maps the first press says why, once; the recipes stay as they are.
void Scene::applyFixKey(FrameKeys& keys) {
    if (!takeKey(keys, 'U')) {
        return;
    }
    FixState& fixes = demo.fixes;
    if (!caps.hasCubeMap) {
        fixes.choice = FixChoice::None;
        if (!fixes.refusalShown) {
            fixes.refusalShown = true;
            platform.messageBox("Lumivale", cubeMapRefusal(language), MessageButtons::Ok,
                                MessageIcon::Information, MessageOwner::Window);
        }
        return;
    }
    fixes.choice = nextFix(fixes.choice);
}

// The levels come with the cube map: on a context without one the recipes stay as they are,
// and so do the normal maps.
MipmapLevels Scene::wantedNormalMapLevels() const {
    return usesRenormalisedLevels(demo.fixes.choice) && caps.hasCubeMap
               ? MipmapLevels::RenormalisedNormals
               : MipmapLevels::Averaged;
}

// Every normal map made again from its own level 0: no file is read and no height map
// converted, so a switch costs a few texture uploads. The twin samples the same maps.
void Scene::keepNormalMapLevels() {
    const MipmapLevels wanted = wantedNormalMapLevels();
    if (wanted == normalMapLevels) {
        return;
    }
    normalMapLevels = wanted;
    rebuildMipmapLevels(normalMapTexture, wanted, caps, report);
    if (model) {
        for (const ModelMaterial& material : model->materials) {
            if (material.bumpIndex >= 0 &&
                static_cast<size_t>(material.bumpIndex) < model->textures.size()) {
                rebuildMipmapLevels(model->textures[material.bumpIndex], wanted, caps, report);
            }
        }
    }
}

// Made the first time a frame is to draw a cube-map form, before that frame's recipe is
// chosen: a cube GL refuses is said once, and the choice goes back to none, so that frame
// already draws the recipes as specified, with the levels they have without the fix.
void Scene::prepareFixes() {
    if (normalisationCube.get() == 0 &&
        recipeFor(phaseEntry(demo), viewOf(demo), caps, demo.fixes.choice).vectors ==
            Vectors::CubeMap &&
        !makeNormalisationCubeMap(caps, normalisationCubeSize, normalisationCube, report)) {
        demo.fixes.choice = FixChoice::None;
    }
    keepNormalMapLevels();
}

VectorSource Scene::vectorSource(Vectors vectors) const {
    return vectors == Vectors::CubeMap ? VectorSource{normalisationCube.get()} : VectorSource();
}

// At once for another phase or fix, else every figureSeconds: between them the line keeps the
// last figures.
void Scene::takeDifferenceFigures() {
    if (!twin || demo.rendering.choice != RendererChoice::Difference ||
        !demo.rendering.liveFigures || !twinDrawsPhase(demo.rendering, phaseEntry(demo).twin)) {
        return;
    }
    const FigureSubject subject{demo.showModel, demo.mode, demo.phase, demo.fixes.choice};
    figureAge += frameRate > 0.0f ? 1.0f / frameRate : 0.0f;
    if (figures && subject == figureSubject && figureAge < figureSeconds) {
        return;
    }
    figures = twin->measureDifference();
    figureSubject = subject;
    figureAge = 0.0f;
}
