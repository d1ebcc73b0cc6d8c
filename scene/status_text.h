#pragma once
// Where every piece of on-screen text goes: lists of strings placed on the font's text grid
// (column 11 units wide, row 0 the top line) or at a point, with glyph set, scale and colour.
// Building the lists is plain data work; drawing them is one loop over the font.

#include <string>
#include <vector>

#include "platform/settings.h"
#include "scene/demo_state.h"

struct TextColour {
    float red = 1.0f;
    float green = 1.0f;
    float blue = 1.0f;
};

constexpr TextColour textWhite = {1.0f, 1.0f, 1.0f};
constexpr TextColour textRed = {1.0f, 0.0f, 0.0f};

struct TextItem {
    int column = 0;  // grid column, or x in the 800 x 600 plane when atPixel
    int row = 0;     // grid row, or y when atPixel
    std::string text;
    int set = 0;
    TextColour colour = textWhite;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    bool atPixel = false;
};

// Rows 0 to 2: the frame rate, the mode and the phase with their descriptions.
std::vector<TextItem> statusLines(Language language, const DemoState& state, float shownRate,
                                  const std::string& headerText, const std::string& phaseText);
// Globe view, row 0 on the right: mouse mode and camera type.
std::vector<TextItem> cameraTexts(const DemoState& state);
// The specular phases' row 2: the formula with its parameters, the selected one in red; empty
// in the phases without one.
std::vector<TextItem> parameterLine(Language language, const DemoState& state);
// Every key of the demo, over a translucent panel.
std::vector<TextItem> helpPageLines(Language language);
// The picture shown while the assets load.
std::vector<TextItem> startScreenLines(Language language);
// The name of the program and what it shows, for the start screen and the help page.
extern const char* const creditLine;
extern const char* const creditDetailLine;
