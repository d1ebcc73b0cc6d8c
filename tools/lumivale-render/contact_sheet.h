#pragma once
// Every phase of every mode of one view side by side: one row per mode, one column per phase,
// each picture exactly the demo's F12 screenshot of that state, with a label strip under it.

#include <string>

#include "gl/gl_caps.h"
#include "image/image.h"
#include "platform/settings.h"
#include "scene/demo_state.h"

class ToolSession;

// From the phase table: a row per mode, a column per phase of the mode with the most.
int sheetRows();
int sheetColumns();

struct SheetLayout {
    int cellWidth = 0;
    int cellHeight = 0;
    int labelHeight = 18;
    int gap = 6;
    int columns = sheetColumns();
    int rows = sheetRows();
    // A difference sheet: mode 1 draws alike in both renderers, so its row is a band that says
    // so and what the other tiles show; their captions are short formulas in two lines, large
    // enough to read where the sheet is shown at the width of a page.
    bool difference = false;
    int bandHeight = 0;
};

// The layout of a sheet of cellWidth x cellHeight pictures, a difference sheet or not.
SheetLayout sheetLayout(int cellWidth, int cellHeight, bool difference);

// The sheet's size for a layout.
int sheetWidth(const SheetLayout& layout);
int sheetHeight(const SheetLayout& layout);
// The lower-left corner of a cell's label, its picture above it; of the band for mode 1 of a
// difference sheet. Rows run from mode 1 at the top.
void cellOrigin(const SheetLayout& layout, int mode, int phase, int& x, int& y);

// Copies picture (3 components, rows bottom-up) into sheet with its lower-left corner at (x, y),
// clipped to the sheet.
void placePicture(Image& sheet, const Image& picture, int x, int y);

// The label of a cell: mode and phase, then the phase line of the demo as the capabilities draw
// it (or, for the phases whose row 2 is the parameter line, that line).
std::string cellLabel(const DemoState& state, Language language, const GlCaps& caps);

// Draws the sheet of base's view (its parameters kept, mode and phase stepped) on the session's
// scene. The session's context must be at least 800 x 600, the text plane of the labels.
bool drawContactSheet(ToolSession& session, const DemoState& base, Image& sheet,
                      std::string& error);
