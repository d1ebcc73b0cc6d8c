#pragma once
// The glyph sheet data/font.bmp: 256 x 256 pixels, a grid of 16 x 16 cells of 16 x 16 pixels.
// Glyph i sits in column i mod 16, row i div 16 counted from the top; the upper half (glyphs
// 0 to 127) is set 0, the lower half set 1, and each set starts with code 32 in its first cell,
// so codes 32 to 127 fill the first six rows of each half. The font draws a 16 x 16 quad per
// glyph and advances 11 units, so a glyph keeps its ink within columns 1 to 10 of its cell,
// leaving a free column before the next character.

#include <string>

#include "image/image.h"

constexpr int fontSheetSide = 256;
constexpr int fontCellSide = 16;
constexpr int fontAdvance = 11;
// Ink stays this many pixels away from every cell edge, so that bilinear filtering of the
// scaled start-screen text never picks up a neighbour's ink.
constexpr int fontCellMargin = 1;

// Renders set 0 from `boldFontFile` and set 1 from `regularFontFile` (TrueType files), white
// anti-aliased glyphs on black, as a 3-component image. Returns an empty image and names the
// problem in `error` when FreeType cannot load a face or a glyph cannot be made to fit.
Image renderFontSheet(const std::string& boldFontFile, const std::string& regularFontFile,
                      std::string& error);

// The sheet cell of character `code` in glyph set `set`: column and row from the top.
struct FontCell {
    int column;
    int row;
};
FontCell fontCellOf(int code, int set);
