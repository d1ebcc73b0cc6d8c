/*
 * Decides per frame whether the fixed recipes, the twin or both draw the lit object, and builds
 * the twin lazily. The renderer state and the twin's pointer are shared: a step changes the
 * choice, then preparation either supplies the twin or puts the choice back to fixed. Drawing
 * falls back to the recipes whenever the twin or the phase's term is absent.
 */
#include "scene/twin/twin_frame.h"

#include <GL/glext.h>

#include <cstdlib>

namespace {

const char* refusalText(Language language) {
    return language == Language::English
               ? "The shader twin needs GLSL 1.20, which this OpenGL lacks: the picture stays "
                 "fixed function."
               : "Shader dvojca potrebuje GLSL 1.20, ktore tento OpenGL nema: obraz ostava "
                 "s pevnymi funkciami.";
}

// The caller has checked that term holds a value; with showModel set, model must not be null.
void drawTwin(TwinRenderer& twin, const TwinFrame& frame) {
    const TwinTerm term = *frame.term;
    if (frame.showModel) {
        twin.drawModel(term, *frame.model, frame.lighting);
    } else {
        twin.drawGlobe(term, frame.globe, frame.lighting);
    }
}

}  // namespace

bool glVersionHasGlsl(const char* glVersion) {
    if (glVersion == nullptr) {
        return false;
    }
    char* end = nullptr;
    const long major = std::strtol(glVersion, &end, 10);
    // "2.1.0" stops at the dot with major 2 and passes; "1.4" fails, as does text that does not
    // start with a number.
    return end != glVersion && *end == '.' && major >= 2;
}

const char* shadingLanguageVersion() {
    // The version is checked first because GL 1.x does not know the second query and would record
    // an error.
    if (!glVersionHasGlsl(reinterpret_cast<const char*>(glGetString(GL_VERSION)))) {
        return nullptr;
    }
    return reinterpret_cast<const char*>(glGetString(GL_SHADING_LANGUAGE_VERSION));
}

bool prepareTwin(RendererState& rendering, std::unique_ptr<TwinRenderer>& twin,
                 const TwinSetup& setup, Language language) {
    // An existing twin is kept while the choice is fixed, so coming back to it compiles nothing.
    if (twin || rendering.choice == RendererChoice::Fixed) {
        return twin != nullptr;
    }
    if (!rendering.twinUnavailable) {
        TwinBuild build = TwinRenderer::build(setup);
        if (build.renderer) {
            twin = std::move(build.renderer);
            return true;
        }
        rendering.twinUnavailable = true;
        if (build.failure == TwinFailure::NoGlsl120 && !rendering.refusalShown) {
            rendering.refusalShown = true;
            setup.report.warning({"Lumivale", refusalText(language), MessageOwner::Window,
                                  MessageIcon::Information});
        }
    }
    // Reached after a failed build and on each later attempt, which skips the build.
    rendering.choice = RendererChoice::Fixed;
    return false;
}

void stepRenderer(RendererState& rendering, std::unique_ptr<TwinRenderer>& twin,
                  const TwinSetup& setup, Language language) {
    // The choice moves first, since preparation looks at the new one; without a usable twin, a
    // step from fixed ends at fixed again.
    rendering.choice = nextRenderer(rendering.choice);
    prepareTwin(rendering, twin, setup, language);
}

bool twinDrawsPhase(const RendererState& rendering, const std::optional<TwinTerm>& term) {
    return rendering.choice != RendererChoice::Fixed && term.has_value();
}

void drawWithRenderer(const RendererState& rendering, TwinRenderer* twin, const TwinFrame& frame,
                      const std::function<void()>& drawFixed) {
    if (twin == nullptr || !twinDrawsPhase(rendering, frame.term)) {
        drawFixed();
        return;
    }
    if (rendering.choice == RendererChoice::Twin) {
        drawTwin(*twin, frame);
        return;
    }
    // Both pictures pass through the same framebuffer, so the fixed one must be copied away before
    // the twin draws.
    drawFixed();
    twin->keepFixedPicture();
    drawTwin(*twin, frame);
    twin->showDifference(static_cast<float>(rendering.differenceFactor));
}
