#pragma once
// The status line that names the renderer while the twin or the difference is shown (row 3,
// below the phase line); nothing with the fixed-function renderer, so its texts stay as they are.

#include <vector>

#include "platform/settings.h"
#include "scene/status_text.h"
#include "scene/twin/renderer_choice.h"

std::vector<TextItem> rendererStatusLine(const RendererState& rendering, int mode,
                                         Language language);
