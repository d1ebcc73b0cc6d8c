/*
 * Turns the demo state and language into lists of positioned, coloured text items for the status
 * lines, the camera corner, the parameter line and the start screen. Nothing is drawn or kept
 * here: each function returns a fresh list, which the caller draws. The column numbers are worked
 * out by hand for each language, so a changed word means changed columns after it.
 */
#include "scene/status_text.h"

#include "scene/format_significant.h"
#include "scene/phase_table.h"

const char* const creditLine = "Lumivale - per-pixel lighting";
const char* const creditDetailLine = "with the DOT3 texture combine";

namespace {

// Any language other than English takes the Slovak value.
int byLanguage(Language language, int englishValue, int slovakValue) {
    return language == Language::English ? englishValue : slovakValue;
}

TextItem at(int column, int row, std::string text, TextColour colour = textWhite) {
    TextItem item;
    item.column = column;
    item.row = row;
    item.text = std::move(text);
    item.colour = colour;
    return item;
}

TextColour selectedColour(const DemoState& state, int parameter) {
    return state.selectedParameter == parameter ? textRed : textWhite;
}

}  // namespace

// In English row 2 reads "phase" from column 0, the phase at 6, "to" at 8, the count with its
// colon at 11 and the phase text at 13. This leaves one digit for the count: "10:" would reach
// into column 13.
std::vector<TextItem> statusLines(Language language, const DemoState& state, float shownRate,
                                  const std::string& headerText, const std::string& phaseText) {
    return {
        at(0, 0, formatSignificant(shownRate, 4)),
        at(0, 1, inLanguage(language, "mode", "mod")),
        at(5, 1, std::to_string(state.mode)),
        at(7, 1, inLanguage(language, "to 5:", "z 5:")),
        at(0, 2, inLanguage(language, "phase", "faza")),
        at(byLanguage(language, 6, 5), 2, std::to_string(state.phase)),
        at(byLanguage(language, 11, 9), 2, std::to_string(phaseCount(state.mode)) + ":"),
        at(byLanguage(language, 8, 7), 2, inLanguage(language, "to", "z")),
        at(byLanguage(language, 12, 11), 1, headerText),
        at(byLanguage(language, 13, 11), 2, phaseText),
    };
}

std::vector<TextItem> cameraTexts(const DemoState& state) {
    struct CameraName {
        CameraType type;
        const char* text;
        int column;
    };
    // Every name ends at column 71.
    static const CameraName names[] = {
        {Walk, "WALK", 68},
        {Fly, "FLY", 69},
        {Walk | Orbit, "WALK & STRED", 60},
        {Walk2 | Orbit, "WALK 2 & STRED", 58},
        {Fly | Orbit, "FLY & STRED", 61},
    };
    std::vector<TextItem> items = {at(52, 0, state.mouseModeQ3 ? "q3" : "3ds")};
    TextItem name = at(0, 0, "WALK");
    for (const CameraName& candidate : names) {
        // The whole value is compared, so Walk and Walk with Orbit are different rows.
        if (candidate.type == state.cameraType) {
            name = at(candidate.column, 0, candidate.text);
        }
    }
    items.push_back(name);
    return items;
}

std::vector<TextItem> parameterLine(Language language, const DemoState& state) {
    const ParameterLine& line = phaseEntry(state).parameterLine;
    // A phase without a formula has no parameter line; the test must come before the string is
    // built from the pointer.
    if (line.formula == nullptr) {
        return {};
    }
    const int start = byLanguage(language, 13, 11);
    const std::string formula = line.formula;
    const std::string exponent = std::to_string(state.specularExponent);
    // Each piece starts where the one before it ends, as the numbers vary in length. In English a
    // formula of 10 characters puts the exponent at 23, and an exponent of 2 digits puts the "x"
    // at 25 and the specular part at 26.
    const int exponentColumn = start + static_cast<int>(formula.size());
    const int timesColumn = exponentColumn + static_cast<int>(exponent.size());
    const std::string specular = "(specular=" + formatSignificant(state.specular, 2) + ")";
    const int specularColumn = timesColumn + 1;

    std::vector<TextItem> items = {
        at(start, 2, formula),
        at(exponentColumn, 2, exponent, selectedColour(state, selectedExponent)),
        at(timesColumn, 2, "x"),
        at(specularColumn, 2, specular, selectedColour(state, selectedSpecular)),
    };
    if (line.withAmbient) {
        // One blank column is left on each side of the plus sign.
        const int plusColumn = specularColumn + static_cast<int>(specular.size()) + 1;
        const std::string ambient = "(ambient=" + formatSignificant(state.ambient, 3) + ")";
        const int ambientColumn = plusColumn + 2;
        items.push_back(at(plusColumn, 2, "+"));
        items.push_back(at(ambientColumn, 2, ambient, selectedColour(state, selectedAmbient)));
        items.push_back(at(ambientColumn + static_cast<int>(ambient.size()), 2, "xBase"));
    }
    return items;
}

std::vector<TextItem> startScreenLines(Language language) {
    // With atPixel set, column and row carry pixel positions instead of character cells.
    auto atPoint = [](int x, int y, const char* text, float scale) {
        TextItem item;
        item.column = x;
        item.row = y;
        item.text = text;
        item.scaleX = scale;
        item.scaleY = scale;
        item.atPixel = true;
        return item;
    };
    return {
        atPoint(120, 400, "Lumivale", 3.0f),
        atPoint(300, 320, creditLine, 1.5f),
        atPoint(260, 280, creditDetailLine, 1.5f),
        atPoint(byLanguage(language, 340, 300), 240,
                inLanguage(language, "Key H - help", "Klavesa H - Help"), 1.0f),
    };
}
