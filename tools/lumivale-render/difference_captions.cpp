/*
 * Makes the short texts of a difference sheet and finds a size at which they fit. The formulas
 * take their figures from the demo state, so a caption follows the parameters the picture was
 * drawn with. wrapCaption breaks one text into lines while shrinking it, whereas fittingScale
 * shrinks lines whose breaks are already fixed. Both rest on the same few measurements, and the
 * label drawing steps by lineStep as well, so a change of font spacing has to be made in those
 * functions.
 */
#include "tools/lumivale-render/difference_captions.h"

#include <cmath>
#include <sstream>

#include "scene/format_significant.h"
#include "scene/phase_table.h"

namespace {

// The ambient share and its remainder are formatted separately: for an ambient of 0.2 they stand
// for 0.2 and 0.8. FullSum leaves the switch and gets the formula after it.
std::string termFormula(TwinTerm term, const DemoState& state) {
    const std::string a = formatSignificant(state.ambient, 3);
    const std::string rest = formatSignificant(1.0f - state.ambient, 3);
    const std::string s = formatSignificant(state.specular, 2);
    const std::string power = "(N.H)^" + std::to_string(state.specularExponent);
    switch (term) {
        case TwinTerm::NormalMap:
            return "N";
        case TwinTerm::LightVector:
            return "L";
        case TwinTerm::HalfVector:
            return "H";
        case TwinTerm::Diffuse:
            return "N.L";
        case TwinTerm::DiffuseBase:
            return "N.L x base";
        case TwinTerm::AmbientInterpolate:
            return "N.L x " + rest + " + " + a;
        case TwinTerm::AmbientInterpolateBase:
            return "(N.L x " + rest + " + " + a + ") x base";
        case TwinTerm::DiffusePlusAmbient:
            return "N.L + " + a;
        case TwinTerm::DiffuseBasePlusAmbient:
            return "(N.L + " + a + ") x base";
        case TwinTerm::Specular:
            return power;
        case TwinTerm::ScaledSpecular:
            return power + " x " + s;
        case TwinTerm::ScaledSpecularAmbient:
            return power + " x " + s + " + " + a + " x base";
        case TwinTerm::SpecularDiffuse:
            return power + " x " + s + " + N.L x base";
        case TwinTerm::FullSum:
            break;
    }
    return power + " x " + s + " + (N.L + " + a + ") x base";
}

// Lines of words, each within width at scale; empty when a word alone is too wide or more
// than maxLines are needed.
std::vector<std::string> wrapAt(const std::string& text, int width, int maxLines, float scale) {
    std::istringstream words(text);
    std::vector<std::string> lines;
    std::string word;
    while (words >> word) {
        // Tries to extend the last line first, counting the joining space, and opens a new line
        // only when that is too wide. Text without words yields no lines, which the caller cannot
        // tell from text that does not fit.
        if (!lines.empty() && lineWidth(lines.back() + " " + word, scale) <= width) {
            lines.back() += " " + word;
        } else if (lineWidth(word, scale) <= width) {
            lines.push_back(word);
        } else {
            return {};
        }
        if (static_cast<int>(lines.size()) > maxLines) {
            return {};
        }
    }
    return lines;
}

constexpr float smallestScale = 0.5f;
constexpr float scaleStep = 0.05f;

}  // namespace

std::string differenceCaption(const DemoState& state) {
    const PhaseEntry& entry = phaseEntry(state);
    const std::string number = std::to_string(entry.mode) + "." + std::to_string(entry.phase);
    return number + " " + (entry.twin ? termFormula(*entry.twin, state) : "fixed in both");
}

// Characters advance by 11 units but the last one takes its full 16, so ten characters at scale 1
// measure 9 x 11 + 16 = 115. Without the early return an empty line would measure 5.
float lineWidth(const std::string& line, float scale) {
    if (line.empty()) {
        return 0.0f;
    }
    return (static_cast<float>(line.size()) - 1.0f) * 11.0f * scale + 16.0f * scale;
}

int lineStep(float scale) {
    return static_cast<int>(std::lround(16.0f * scale)) + 2;
}

int linesHeight(int lines, float scale) {
    return lines * lineStep(scale) + 4;
}

WrappedCaption wrapCaption(const std::string& text, int width, int height, float maxScale) {
    WrappedCaption caption;
    for (int step = 0;; ++step) {
        // Computed from the step count rather than by repeated subtraction, so rounding errors do
        // not add up.
        caption.scale = maxScale - scaleStep * static_cast<float>(step);
        int lines = 1;
        while (linesHeight(lines + 1, caption.scale) <= height) {
            ++lines;
        }
        caption.lines = wrapAt(text, width, lines, caption.scale);
        if (!caption.lines.empty()) {
            break;
        }
        // Tested after the attempt, so the smallest scale gets its try before the loop gives up.
        // This is also what ends the loop for text without words.
        if (caption.scale <= smallestScale) {
            caption.lines = {text};  // cut by the tile rather than lost
            break;
        }
    }
    return caption;
}

// The widest line decides the scale for the whole set. If nothing fits, the result is the last
// scale tried, at or just under smallestScale, and the text may still be too wide. An empty set
// returns maxScale.
float fittingScale(const std::vector<std::string>& lines, int width, float maxScale) {
    float scale = maxScale;
    for (int step = 0; scale > smallestScale; ++step) {
        scale = maxScale - scaleStep * static_cast<float>(step);
        bool fits = true;
        for (const std::string& line : lines) {
            fits = fits && lineWidth(line, scale) <= width;
        }
        if (fits) {
            break;
        }
    }
    return scale;
}

std::vector<std::string> differenceBandLines(const DemoState& state) {
    return {"mode 1: fixed in both",
            "modes 2 to 5: |fixed - twin| x " + std::to_string(state.rendering.differenceFactor)};
}
