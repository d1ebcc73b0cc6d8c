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
};

// The sheet's size for a layout.
int sheetWidth(const SheetLayout& layout);
int sheetHeight(const SheetLayout& layout);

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
