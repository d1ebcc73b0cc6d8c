/*
 * Builds one large picture out of many renders: a grid of phase pictures with text strips under
 * them, and on a difference sheet a text band in place of the first row. The phase table fixes the
 * grid, sheetLayout sizes it, cellOrigin turns a mode and phase into a corner, and placePicture
 * copies pixels there. drawContactSheet does this on one GL context: it takes a phase's picture
 * into memory, draws the label over the same framebuffer, reads that back and restores the scene's
 * size. Pixel coordinates count from the bottom row up, as glReadPixels delivers them.
 */
#include "tools/lumivale-render/contact_sheet.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "font/bitmap_font.h"
#include "scene/phase_table.h"
#include "scene/phase_texts.h"
#include "scene/scene.h"
#include "scene/status_text.h"
#include "tools/common/tool_session.h"
#include "tools/lumivale-render/difference_captions.h"

namespace {

// Red, green, blue, the channel order of the finished sheet.
const uint8_t background[3] = {28, 28, 32};

// The one-line labels of the ordinary sheets.
constexpr float labelScale = 0.75f;
// A difference sheet's captions: two lines at most, glyphs up to 1.5 times their size; the
// band of mode 1: two lines at twice the size.
constexpr int captionLines = 2;
// With two lines this makes a strip of 56 pixels: lineStep(1.5) is 24 + 2 = 26, and 2 x 26 + 4 =
// 56. The band at scale 2 comes to 2 x 34 + 4 = 72.
constexpr float captionScale = 1.5f;
constexpr float bandScale = 2.0f;

// Strips spaces only, not tabs. Text that is empty or all spaces needs its own answer, because
// substr throws when it starts at npos.
std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    const size_t last = text.find_last_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

// Lines of white text on black, drawn on the font's 800 x 600 plane from the top down and read
// back as a width x height picture.
Image drawLabel(BitmapFont& font, const std::vector<std::string>& lines, float scale, int width,
                int height) {
    // With the viewport as large as the text plane, one unit of the plane is one pixel, so the
    // text is read back unscaled. The caller has to put the scene's viewport back.
    glViewport(0, 0, 800, 600);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    glColor3f(1.0f, 1.0f, 1.0f);
    font.beginText();
    // The one-line label has a fixed place, 4 pixels up. Comparing floats with == holds here
    // because the ordinary sheet passes labelScale itself, not a computed value.
    if (lines.size() == 1 && scale == labelScale) {
        font.printAtPixel(4, 4, lines[0].c_str(), 0, scale, scale);
    } else {
        // Works down from the top. In a strip 56 high at scale 1.5, y starts at 54 and the lines
        // are printed at 28 and 2, which spreads the 4 spare pixels of linesHeight over top and
        // bottom.
        int y = height - 2;
        for (const std::string& line : lines) {
            y -= lineStep(scale);
            font.printAtPixel(4, y, line.c_str(), 0, scale, scale);
        }
    }
    font.endText();
    glFinish();

    Image label;
    label.components = 3;
    // Never reads beyond the 800 x 600 plane. For a wider cell the label is narrower than the
    // cell, and the rest of the strip keeps the sheet's background.
    label.width = std::min(width, 800);
    label.height = std::min(height, 600);
    label.pixels.resize(static_cast<size_t>(label.width) * label.height * 3);
    // The buffer has no row padding. GL's default alignment of 4 would pad a row of 102 pixels
    // from 306 to 308 bytes and write past the end of pixels.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, label.width, label.height, GL_RGB, GL_UNSIGNED_BYTE, label.pixels.data());
    return label;
}

}  // namespace

int sheetRows() {
    return static_cast<int>(phaseTable().size());
}

int sheetColumns() {
    size_t most = 0;
    for (const ModeEntry& mode : phaseTable()) {
        most = std::max(most, mode.phases.size());
    }
    return static_cast<int>(most);
}

// An ordinary sheet keeps the default label height and no band; only a difference sheet derives
// both from its text sizes.
SheetLayout sheetLayout(int cellWidth, int cellHeight, bool difference) {
    SheetLayout layout;
    layout.cellWidth = cellWidth;
    layout.cellHeight = cellHeight;
    layout.difference = difference;
    if (difference) {
        layout.labelHeight = linesHeight(captionLines, captionScale);
        layout.bandHeight = linesHeight(2, bandScale);
    }
    return layout;
}

// One gap on the left and one after each column: 2 columns of 100 with a gap of 6 give 6 + 2 x 106
// = 218.
int sheetWidth(const SheetLayout& layout) {
    return layout.gap + layout.columns * (layout.cellWidth + layout.gap);
}

namespace {
int rowHeight(const SheetLayout& layout, int mode) {
    return layout.difference && mode == 1 ? layout.bandHeight
                                          : layout.cellHeight + layout.labelHeight;
}
}  // namespace

int sheetHeight(const SheetLayout& layout) {
    int height = layout.gap;
    for (int mode = 1; mode <= layout.rows; ++mode) {
        height += rowHeight(layout, mode) + layout.gap;
    }
    return height;
}

// Since y grows upwards, the rows below the wanted one are summed, starting at the last mode. With
// 3 ordinary rows of 160 x 100 pictures, labels of 18 and gaps of 6, mode 1, phase 2 lies at x = 6
// + 166 = 172 and y = 6 + 2 x 124 = 254.
void cellOrigin(const SheetLayout& layout, int mode, int phase, int& x, int& y) {
    x = layout.gap + (phase - 1) * (layout.cellWidth + layout.gap);
    y = layout.gap;
    for (int below = layout.rows; below > mode; --below) {
        y += rowHeight(layout, below) + layout.gap;
    }
}

// Clips pixel by pixel, so x and y may be negative and the picture may stick out on any side. Both
// images must hold 3 components without row padding.
void placePicture(Image& sheet, const Image& picture, int x, int y) {
    for (int row = 0; row < picture.height; ++row) {
        const int sheetRow = y + row;
        if (sheetRow < 0 || sheetRow >= sheet.height) {
            continue;
        }
        for (int column = 0; column < picture.width; ++column) {
            const int sheetColumn = x + column;
            if (sheetColumn < 0 || sheetColumn >= sheet.width) {
                continue;
            }
            const uint8_t* from =
                &picture.pixels[(static_cast<size_t>(row) * picture.width + column) * 3];
            uint8_t* to =
                &sheet.pixels[(static_cast<size_t>(sheetRow) * sheet.width + sheetColumn) * 3];
            std::copy(from, from + 3, to);
        }
    }
}

std::string cellLabel(const DemoState& state, Language language, const GlCaps& caps) {
    const Recipe& recipe = recipeFor(phaseEntry(state), viewOf(state), caps, state.fixes.choice);
    std::string text = trimmed(phaseLine(language, state, recipe));
    // The parameter line replaces the phase line instead of following it. Its items are joined
    // first and trimmed once, so spaces between them survive.
    if (hasParameterLine(state)) {
        text.clear();
        for (const TextItem& item : parameterLine(language, state)) {
            text += item.text;
        }
        text = trimmed(text);
    }
    return std::to_string(state.mode) + "." + std::to_string(state.phase) + "  " + text;
}

// Works through session.demo(), which is left at the last phase drawn. When it returns false,
// sheet may already hold the background and some of the cells, so its contents count only on
// success.
bool drawContactSheet(ToolSession& session, const DemoState& base, Image& sheet,
                      std::string& error) {
    const Settings& settings = session.settings();
    const bool difference = base.rendering.choice == RendererChoice::Difference;
    const SheetLayout layout = sheetLayout(settings.width, settings.height, difference);

    sheet = Image{};
    sheet.components = 3;
    sheet.width = sheetWidth(layout);
    sheet.height = sheetHeight(layout);
    sheet.pixels.resize(static_cast<size_t>(sheet.width) * sheet.height * 3);
    for (size_t i = 0; i < sheet.pixels.size(); ++i) {
        sheet.pixels[i] = background[i % 3];
    }

    const std::string fontFile = sceneFilesIn(session.dataFolder()).font;
    RecordingReport fontReport(RecordingReport::Echo::StandardError);
    BitmapFont font(fontFile, session.caps(), fontReport);
    if (!font.loaded()) {
        error = "the label font " + fontFile + " could not be loaded";
        return false;
    }
    if (difference) {
        int x = 0;
        int y = 0;
        // The text starts 4 pixels in, hence the width - 8 given to fittingScale: it leaves the
        // same margin on the right.
        cellOrigin(layout, 1, 1, x, y);
        // Within the sheet, and within the text plane the label is drawn on.
        const int width = std::min(sheet.width - 2 * layout.gap, 800);
        const std::vector<std::string> band = differenceBandLines(base);
        placePicture(sheet,
                     drawLabel(font, band, fittingScale(band, width - 8, bandScale), width,
                               layout.bandHeight),
                     x, y);
        // The band was drawn with drawLabel too, so the scene's size must be restored before the
        // first phase is rendered.
        session.scene().resize(settings.width, settings.height);
    }
    for (const ModeEntry& row : phaseTable()) {
        for (const PhaseEntry& entry : row.phases) {
            const int mode = entry.mode;
            const int phase = entry.phase;
            if (difference && !entry.twin) {
                continue;  // the band says it
            }
            DemoState& demoState = session.demo();
            // Starts again from base for each cell, so that nothing changed for one phase carries
            // over to the next. Mode and phase must be set before the label is made, since both
            // label functions read them from the state.
            demoState = base;
            demoState.mode = mode;
            demoState.phase = phase;
            const std::string label =
                difference ? differenceCaption(demoState)
                           : cellLabel(demoState, session.language(), session.caps());
            Image picture;
            std::string reason;
            if (!session.renderPicture(ToolSession::CaptureText::Left, picture, reason)) {
                error = "the screenshot of mode " + std::to_string(mode) + ", phase " +
                        std::to_string(phase) + " was not taken: " + reason;
                return false;
            }
            // The labels are read back as GL_RGB, so the screenshot has to be brought to the same
            // channel order before the two share a sheet.
            swapRedBlue(picture);

            int x = 0;
            int y = 0;
            cellOrigin(layout, mode, phase, x, y);
            const WrappedCaption caption =
                difference
                    ? wrapCaption(label, layout.cellWidth - 8, layout.labelHeight, captionScale)
                    : WrappedCaption{{label}, labelScale};
            // Drawing the label clears the framebuffer, which does no harm because picture is
            // already in memory. Rendering the label first and the picture afterwards would need
            // the scene's size restored in between.
            placePicture(
                sheet,
                drawLabel(font, caption.lines, caption.scale, layout.cellWidth, layout.labelHeight),
                x, y);
            placePicture(sheet, picture, x, y + layout.labelHeight);
            // The label changed the viewport; the next frame expects the scene's own.
            session.scene().resize(settings.width, settings.height);
        }
    }
    return true;
}
