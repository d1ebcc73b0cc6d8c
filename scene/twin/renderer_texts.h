#pragma once
// The status line that names the renderer while the twin or the difference is shown (row 3,
// below the phase line), with the difference's figures and the fix chosen; nothing with the
// fixed-function renderer and no fix, so its texts stay as they are.

#include <optional>
#include <string>
#include <vector>

#include "platform/settings.h"
#include "scene/fixes/fix_choice.h"
#include "scene/status_text.h"
#include "scene/twin/difference_figures.h"
#include "scene/twin/renderer_choice.h"
#include "scene/twin/twin_terms.h"

// term: the phase's twin term; a phase without one (mode 1) is said to stay fixed function.
// figures: the difference view's, where it has taken them. A fix on is named at the end (with
// fixed function the line then names that renderer too). A line they make longer than the
// 800-unit row is narrowed to fit it.
std::vector<TextItem> rendererStatusLine(const RendererState& rendering,
                                         const std::optional<TwinTerm>& term, Language language,
                                         FixChoice fixes = FixChoice::None,
                                         const DifferenceFigures* figures = nullptr);

// ", mean 4.57, max 16 of 255" in the language.
std::string figuresText(const DifferenceFigures& figures, Language language);
