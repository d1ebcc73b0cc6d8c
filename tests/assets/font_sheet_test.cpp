// The glyph sheet as the font draws it: glyph i is the 16 x 16 cell in column i mod 16, row
// i div 16 from the top; set 0 fills the upper half and set 1 the lower, each starting with
// code 32.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "tests/assets/generated_data.h"

namespace {

constexpr int cellSide = 16;
constexpr int inkThreshold = 40;  // anti-aliasing fringes below this do not count as ink

struct CellInk {
    int total = 0;                    // summed brightness
    int top = cellSide, bottom = -1;  // first and last rows with ink, from the cell top
    int left = cellSide, right = -1;  // first and last columns with ink
    std::vector<int> values;          // the 256 brightness values, row by row
};

class FontSheet : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(readGenerated("font.bmp", sheet));
        ASSERT_EQ(sheet.width, 256);
        ASSERT_EQ(sheet.height, 256);
    }

    CellInk inkOfCell(int glyph) const {
        CellInk ink;
        const int cellLeft = glyph % 16 * cellSide;
        const int cellTop = glyph / 16 * cellSide;
        for (int y = 0; y < cellSide; ++y) {
            for (int x = 0; x < cellSide; ++x) {
                const int value = channelFromTop(sheet, cellLeft + x, cellTop + y);
                ink.values.push_back(value);
                ink.total += value;
                if (value >= inkThreshold) {
                    ink.top = std::min(ink.top, y);
                    ink.bottom = std::max(ink.bottom, y);
                    ink.left = std::min(ink.left, x);
                    ink.right = std::max(ink.right, x);
                }
            }
        }
        return ink;
    }

    static int glyphOf(char code, int set) { return code - 32 + 128 * set; }

    Image sheet;
};

}  // namespace

TEST_F(FontSheet, PrintableGlyphsHaveInkInsideTheirCellsOnly) {
    for (int set = 0; set < 2; ++set) {
        for (int code = 33; code <= 126; ++code) {
            SCOPED_TRACE(testing::Message() << "set " << set << ", code " << code);
            const CellInk ink = inkOfCell(code - 32 + 128 * set);
            EXPECT_GE(ink.bottom, 0) << "no ink";
            // The outermost ring of every cell stays black, so no glyph reaches into a
            // neighbour, not even through bilinear filtering of the scaled start screen.
            for (int i = 0; i < cellSide; ++i) {
                EXPECT_EQ(ink.values[i], 0);
                EXPECT_EQ(ink.values[(cellSide - 1) * cellSide + i], 0);
                EXPECT_EQ(ink.values[i * cellSide], 0);
                EXPECT_EQ(ink.values[i * cellSide + cellSide - 1], 0);
            }
            // Characters advance 11 units and the next one's ink starts at its column 1 at
            // the earliest, so ink up to column 10 leaves a free column between letters.
            EXPECT_LE(ink.right, 10);
        }
    }
}

TEST_F(FontSheet, CellsWithoutAPrintableCharacterAreBlack) {
    std::vector<int> empty{glyphOf(' ', 0), glyphOf(127, 0), glyphOf(' ', 1), glyphOf(127, 1)};
    for (int glyph = 96; glyph < 128; ++glyph) {  // rows 6 and 7 of each half
        empty.push_back(glyph);
        empty.push_back(glyph + 128);
    }
    for (int glyph : empty) {
        EXPECT_EQ(inkOfCell(glyph).total, 0) << "glyph " << glyph;
    }
}

// Characters whose ink lies in a known part of the cell show that each sits in its own cell:
// a layout shifted by one cell or one row would put '_' where '^' is expected, and so on.
TEST_F(FontSheet, GlyphsSitInTheCellsOfTheirCodes) {
    // Rows from the top of the cell; both sets share the baseline under row 11.
    struct Case {
        char code;
        int firstRow, lastRow;      // every inked row lies in firstRow..lastRow
        int reachTop, reachBottom;  // and the ink reaches up to reachTop, down to reachBottom
    };
    const Case cases[] = {
        {'_', 12, 14, 14, 12},                      // below the baseline only
        {'^', 1, 7, 4, 3},                          // the upper half only
        {'\'', 1, 7, 4, 3},    {'-', 5, 10, 8, 7},  // a bar in the middle
        {'.', 8, 11, 10, 11},                       // a dot on the baseline
        {'|', 1, 14, 2, 13},                        // the full height
        {'g', 4, 14, 6, 13},                        // a descender
        {'A', 2, 11, 3, 11},                        // a capital standing on the baseline
    };
    for (int set = 0; set < 2; ++set) {
        for (const Case& test : cases) {
            SCOPED_TRACE(testing::Message() << "set " << set << ", '" << test.code << "'");
            const CellInk ink = inkOfCell(glyphOf(test.code, set));
            EXPECT_GE(ink.top, test.firstRow);
            EXPECT_LE(ink.bottom, test.lastRow);
            EXPECT_LE(ink.top, test.reachTop);
            EXPECT_GE(ink.bottom, test.reachBottom);
        }
    }
}

TEST_F(FontSheet, EveryGlyphOfASetIsDifferent) {
    for (int set = 0; set < 2; ++set) {
        std::set<std::vector<int>> seen;
        for (int code = 33; code <= 126; ++code) {
            EXPECT_TRUE(seen.insert(inkOfCell(glyphOf(static_cast<char>(code), set)).values).second)
                << "set " << set << ", code " << code << " repeats another glyph";
        }
    }
}

TEST_F(FontSheet, SetZeroIsBoldAndSetOneRegular) {
    // Letters and digits carry visibly more ink in bold (thin marks such as '_' may not).
    for (const char* range : {"09", "AZ", "az"}) {
        for (char code = range[0]; code <= range[1]; ++code) {
            const int bold = inkOfCell(glyphOf(code, 0)).total;
            const int regular = inkOfCell(glyphOf(code, 1)).total;
            EXPECT_GT(bold, regular * 11 / 10) << "'" << code << "'";
        }
    }
}
