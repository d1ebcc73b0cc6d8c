#pragma once
// Draws lists of placed strings with the bitmap font.

#include <vector>

#include "scene/status_text.h"

class BitmapFont;

// Inside an open text batch: each item in its own colour, at its cell or point and scale.
void drawTextItems(BitmapFont& font, const std::vector<TextItem>& items);
