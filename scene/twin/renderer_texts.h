#pragma once
// The status line that names the renderer while the twin or the difference is shown (row 3,
// below the phase line); nothing with the fixed-function renderer, so its texts stay as they are.

#include <optional>
#include <vector>

#include "platform/settings.h"
#include "scene/status_text.h"
#include "scene/twin/renderer_choice.h"
#include "scene/twin/twin_terms.h"

// term: the phase's twin term; a phase without one (mode 1) is said to stay fixed function.
std::vector<TextItem> rendererStatusLine(const RendererState& rendering,
                                         const std::optional<TwinTerm>& term, Language language);
