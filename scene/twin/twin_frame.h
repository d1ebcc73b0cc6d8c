#pragma once
// The shader twin inside a demo frame: building it when first needed, the G key, and drawing
// the lit object with the renderer the user chose. Everything comes in as arguments.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/settings.h"
#include "scene/twin/renderer_choice.h"
#include "scene/twin/twin_renderer.h"

class Model3ds;

struct TwinFrame {
    bool showModel = true;
    std::optional<TwinTerm> term;  // the phase's; none: fixed function in both renderers
    GlobeSurface globe;
    const Model3ds* model = nullptr;
    TwinLighting lighting;
};

// Whether a GL_VERSION string ("major.minor[.release][ vendor]") is 2.0 or later: the GL whose
// core holds the shading-language query and the shader calls the twin makes.
bool glVersionHasGlsl(const char* glVersion);

// The current context's GL_SHADING_LANGUAGE_VERSION; null when it names none or the context is
// a GL 1.x one (a driver may answer the query there too, but its GL has no GLSL).
const char* shadingLanguageVersion();

// Builds the twin when the choice needs it and there is none yet. On failure the choice goes
// back to fixed for good: a missing GLSL 1.20 is said to setup.report in a warning (once, in
// language; never again once rendering says it was shown), a failing program has sent its log
// there. True when a twin is there.
bool prepareTwin(RendererState& rendering, std::unique_ptr<TwinRenderer>& twin,
                 const TwinSetup& setup, Language language);

// The G key: the next renderer, building the twin on the way; the same failures as above.
void stepRenderer(RendererState& rendering, std::unique_ptr<TwinRenderer>& twin,
                  const TwinSetup& setup, Language language);

// Whether the twin draws a phase with this term: the per-pixel phases have one; mode 1 has none
// and stays fixed function.
bool twinDrawsPhase(const RendererState& rendering, const std::optional<TwinTerm>& term);

// The lit object of the frame: drawFixed (the recipes) for the fixed choice and for the phases
// without a term, the twin's pass, or the two pictures' difference.
void drawWithRenderer(const RendererState& rendering, TwinRenderer* twin, const TwinFrame& frame,
                      const std::function<void()>& drawFixed);
