#pragma once
// The words of a difference sheet: each tile's caption, the term it compares as a short formula
// with the state's own figures, wrapped to fit its tile at a size that still reads when the
// sheet is shown at the width of a page; and the band that stands for mode 1.

#include <string>
#include <vector>

#include "scene/demo_state.h"

// "M.P formula", the formula with the state's ambient, specular intensity and exponent put in
// ("5.3 (N.H)^4 x 0.8 + (N.L + 0.4) x base"); a phase without a term says "fixed in both".
std::string differenceCaption(const DemoState& state);

// A caption broken at its blanks into lines.
struct WrappedCaption {
    std::vector<std::string> lines;
    float scale = 1.0f;  // of the font's 16-unit glyphs, 11 units apart
};

// The width a line of glyphs takes at a scale (the last glyph's right edge), the distance from
// one line to the next (a glyph's height and the spacing), and the height a number of lines
// takes with their spacing and margins.
float lineWidth(const std::string& line, float scale);
int lineStep(float scale);
int linesHeight(int lines, float scale);

// The largest scale up to maxScale, in steps of 0.05 down to 0.5, at which text broken at its
// blanks fits width x height units.
WrappedCaption wrapCaption(const std::string& text, int width, int height, float maxScale);

// The largest scale up to maxScale, in the same steps, at which every line fits width units.
float fittingScale(const std::vector<std::string>& lines, int width, float maxScale);

// The two lines of the band in place of mode 1's tiles.
std::vector<std::string> differenceBandLines(const DemoState& state);
