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

namespace {

const uint8_t background[3] = {28, 28, 32};

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    const size_t last = text.find_last_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

// The label as white text on black, drawn on the font's 800 x 600 plane and read back.
Image drawLabel(BitmapFont& font, const std::string& text, int width, int height) {
    glViewport(0, 0, 800, 600);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    glColor3f(1.0f, 1.0f, 1.0f);
    font.beginText();
    font.printAtPixel(4, 4, text.c_str(), 0, 0.75f, 0.75f);
    font.endText();
    glFinish();

    Image label;
    label.components = 3;
    label.width = std::min(width, 800);
    label.height = std::min(height, 600);
    label.pixels.resize(static_cast<size_t>(label.width) * label.height * 3);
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

int sheetWidth(const SheetLayout& layout) {
    return layout.gap + layout.columns * (layout.cellWidth + layout.gap);
}

int sheetHeight(const SheetLayout& layout) {
    return layout.gap + layout.rows * (layout.cellHeight + layout.labelHeight + layout.gap);
}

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
    if (hasParameterLine(state)) {
        text.clear();
        for (const TextItem& item : parameterLine(language, state)) {
            text += item.text;
        }
        text = trimmed(text);
    }
    return std::to_string(state.mode) + "." + std::to_string(state.phase) + "  " + text;
}

bool drawContactSheet(ToolSession& session, const DemoState& base, Image& sheet,
                      std::string& error) {
    const Settings& settings = session.settings();
    SheetLayout layout;
    layout.cellWidth = settings.width;
    layout.cellHeight = settings.height;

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
    const std::string capture = session.workFolder() + "/sheet-cell.bmp";
    for (const ModeEntry& row : phaseTable()) {
        for (const PhaseEntry& entry : row.phases) {
            const int mode = entry.mode;
            const int phase = entry.phase;
            DemoState& demoState = session.demo();
            demoState = base;
            demoState.mode = mode;
            demoState.phase = phase;
            const std::string label = cellLabel(demoState, session.language(), session.caps());
            if (!session.renderScreenshot(capture, error)) {
                return false;
            }
            const Image cell = readBmp(capture);
            std::remove(capture.c_str());
            if (cell.empty()) {
                error = "the screenshot of mode " + std::to_string(mode) + ", phase " +
                        std::to_string(phase) + " could not be read back";
                return false;
            }
            Image picture = cell;
            swapRedBlue(picture);

            const int x = layout.gap + (phase - 1) * (layout.cellWidth + layout.gap);
            const int y = layout.gap + (layout.rows - mode) *
                                           (layout.cellHeight + layout.labelHeight + layout.gap);
            placePicture(sheet, drawLabel(font, label, layout.cellWidth, layout.labelHeight), x, y);
            placePicture(sheet, picture, x, y + layout.labelHeight);
            // The label changed the viewport; the next frame expects the scene's own.
            session.scene().resize(settings.width, settings.height);
        }
    }
    return true;
}
