// The difference sheets: mode 1, fixed function in both renderers, is a band that says so and
// states the factor; every other tile is the difference renderer's screenshot under a short
// caption that fits its tile.

#include <gtest/gtest.h>

#include <sstream>

#include "image/image.h"
#include "scene/phase_table.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/session_requests.h"
#include "tests/tools/tool_runs.h"
#include "tools/common/tool_session.h"
#include "tools/lumivale-render/contact_sheet.h"
#include "tools/lumivale-render/difference_captions.h"

namespace {

// Checks the captions first as text, then as wrapped lines measured against a tile, and at last as
// pixels in a drawn sheet. The captions come from a DemoState alone, while the sheet needs an open
// session whose demo state the test sets before each screenshot. The joined helper puts wrapped
// lines back together with single blanks, so that they can be compared with the caption they came
// from.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += (text.empty() ? "" : " ") + line;
    }
    return text;
}

TEST(DifferenceCaptions, EachTermAsAFormulaWithTheStatesFigures) {
    DemoState state;
    const struct {
        int mode;
        int phase;
        const char* caption;
    } cases[] = {
        {1, 3, "1.3 fixed in both"},   {2, 1, "2.1 N"},
        {3, 4, "3.4 N.L x 0.6 + 0.4"}, {3, 7, "3.7 (N.L + 0.4) x base"},
        {4, 3, "4.3 (N.H)^4"},         {5, 3, "5.3 (N.H)^4 x 0.8 + (N.L + 0.4) x base"},
    };
    for (const auto& c : cases) {
        state.mode = c.mode;
        state.phase = c.phase;
        EXPECT_EQ(differenceCaption(state), c.caption);
    }
    // New figures show that the caption reads them from the state: 12, 0.5 and 0.25 all turn up in
    // the text. Both fractions are exact in binary.
    state.ambient = 0.25f;
    state.specular = 0.5f;
    state.specularExponent = 12;
    state.mode = 4;
    state.phase = 5;
    EXPECT_EQ(differenceCaption(state), "4.5 (N.H)^12 x 0.5 + 0.25 x base");
    // The state is still at mode 4, phase 5, yet the band describes mode 1 and the modes after it.
    const std::vector<std::string> band = differenceBandLines(state);
    ASSERT_EQ(band.size(), 2u);
    EXPECT_EQ(band[0], "mode 1: fixed in both");
    EXPECT_EQ(band[1], "modes 2 to 5: |fixed - twin| x 8");
}

// At the tiles of make docs (320 wide, shown at about 0.4 on a page) every caption keeps
// glyphs of at least 1.25 times the font's size in two lines; at any width it keeps its words
// and its tile's label.
TEST(DifferenceCaptions, EveryCaptionFitsItsTile) {
    DemoState state;
    // One label height serves all three widths, so narrower tiles have to make do with the same
    // room for lines.
    const int height = sheetLayout(320, 240, true).labelHeight;
    for (int width : {312, 152, 88}) {
        for (const ModeEntry& mode : phaseTable()) {
            for (const PhaseEntry& phase : mode.phases) {
                state.mode = phase.mode;
                state.phase = phase.phase;
                const std::string text = differenceCaption(state);
                const WrappedCaption caption = wrapCaption(text, width, height, 1.5f);
                SCOPED_TRACE(text + " in " + std::to_string(width));
                ASSERT_GE(caption.lines.size(), 1u);
                EXPECT_LE(linesHeight(static_cast<int>(caption.lines.size()), caption.scale),
                          height);
                // Equality after joining shows that no word was dropped, repeated or cut in two by
                // the wrapping.
                EXPECT_EQ(joined(caption.lines), text);
                for (const std::string& line : caption.lines) {
                    EXPECT_LE(lineWidth(line, caption.scale), width);
                }
                if (width == 312) {
                    EXPECT_LE(caption.lines.size(), 2u);
                    EXPECT_GE(caption.scale, 1.25f);
                }
            }
        }
    }
}

TEST(DifferenceSheet, TheBandStandsForModeOneAndEveryOtherTileIsItsScreenshot) {
    TempDir out;
    ToolSession session;
    SessionRequest request = capturingRequest(96, 72, out);
    request.minimumContextWidth = 800;
    request.minimumContextHeight = 600;
    std::string error;
    ASSERT_TRUE(session.open(request, error)) << error;
    // The sheet and the single screenshots both start from this state, so mode and phase are all
    // that the test varies between them.
    DemoState base;
    base.showModel = false;
    base.rendering.choice = RendererChoice::Difference;
    session.demo() = base;
    session.settle();
    // Checked after settling, because the choice may not hold where the twin cannot be used, and
    // the comparisons below would then mean nothing.
    ASSERT_EQ(session.demo().rendering.choice, RendererChoice::Difference) << "no twin here";

    Image sheet;
    ASSERT_TRUE(drawContactSheet(session, base, sheet, error)) << error;
    const SheetLayout layout = sheetLayout(96, 72, true);
    ASSERT_EQ(sheet.width, sheetWidth(layout));
    ASSERT_EQ(sheet.height, sheetHeight(layout));
    // Pixels are three bytes each in rows without padding. The row is widened to size_t before it
    // is multiplied, and the caller has to stay inside the sheet.
    auto pixel = [&](int x, int y, int channel) {
        return sheet.pixels[(static_cast<size_t>(y) * sheet.width + x) * 3 + channel];
    };
    // Counts the pixels whose green value is above 128, which stands for lit text. The right and
    // upper edges are excluded.
    auto brightIn = [&](int x0, int y0, int width, int height) {
        int bright = 0;
        for (int y = y0; y < y0 + height; ++y) {
            for (int x = x0; x < x0 + width; ++x) {
                bright += pixel(x, y, 1) > 128;
            }
        }
        return bright;
    };
    int bandX = 0;
    int bandY = 0;
    cellOrigin(layout, 1, 1, bandX, bandY);
    // Its two lines, within the sheet: the band is all of mode 1's row, with none of its
    // pictures, which would fill the row's lower part.
    const int bandWidth = sheet.width - 2 * layout.gap;
    // Rows count upwards, so the first line of text lies in the upper half, at the larger y. With
    // an odd height the middle row belongs to neither half.
    const int textRows = layout.bandHeight / 2;
    EXPECT_GT(brightIn(bandX, bandY + layout.bandHeight - textRows, bandWidth, textRows), 300)
        << "the first line";
    EXPECT_GT(brightIn(bandX, bandY, bandWidth, textRows), 300) << "the second line";
    // The last four columns must stay dark. Text that ran on to the edge would light some of them.
    EXPECT_EQ(brightIn(bandX + bandWidth - 4, bandY, 4, layout.bandHeight), 0)
        << "the lines end within the sheet";

    for (const auto& cell : {std::pair<int, int>{2, 3}, {5, 3}}) {
        // Start again from base, since drawing the sheet and the previous round may have left
        // another state in the session.
        session.demo() = base;
        session.demo().mode = cell.first;
        session.demo().phase = cell.second;
        const Image alone = screenshotOf(session, out, "cell.bmp");
        ASSERT_FALSE(alone.empty());
        int x0 = 0;
        int y0 = 0;
        cellOrigin(layout, cell.first, cell.second, x0, y0);
        // The label takes the lowest rows of the cell, so the picture starts labelHeight above the
        // origin. A difference of one level per channel is allowed.
        EXPECT_LE(largestChannelDifference(sheet, x0, y0 + layout.labelHeight, alone), 1)
            << "mode " << cell.first << " phase " << cell.second;
        EXPECT_GT(brightIn(x0, y0, layout.cellWidth, layout.labelHeight), 20) << "its caption";
    }
}

}  // namespace
