/*
 * Turns phase table entries into the mode and phase lines, in the chosen language and with values
 * of the demo state filled in. headerLine and phaseLine pick the line, and lineText joins its
 * three parts.
 */
#include "scene/phase_texts.h"

#include "scene/format_significant.h"

namespace {

std::string figureText(Figure figure, const DemoState& state) {
    switch (figure) {
        case Figure::Dot3Strength:
            return formatSignificant(state.dot3Strength, 3);
        case Figure::Ambient:
            return formatSignificant(state.ambient, 3);
        case Figure::SpecularExponent:
            return std::to_string(state.specularExponent);
        case Figure::None:
            break;
    }
    // Lines without a figure get an empty string, so lineText can join its parts without a special
    // case.
    return "";
}

std::string inLanguage(Language language, const Bilingual& text) {
    return inLanguage(language, text.english, text.slovak);
}

}  // namespace

std::string lineText(Language language, const LineText& line, const DemoState& state) {
    return inLanguage(language, line.before) + figureText(line.figure, state) +
           inLanguage(language, line.after);
}

std::string headerLine(Language language, const DemoState& state) {
    return lineText(language, modeEntry(state.mode).header, state);
}

std::string phaseLine(Language language, const DemoState& state, const Recipe& recipe) {
    const PhaseEntry& entry = phaseEntry(state);
    if (entry.parameterLine.formula != nullptr) {
        return "";
    }
    // The form's own text wins, so 3.5 shows the 2pass line only while a two-pass form is drawn.
    return lineText(language, recipe.phaseText != nullptr ? *recipe.phaseText : entry.text, state);
}

bool hasParameterLine(const DemoState& state) {
    return phaseEntry(state).parameterLine.formula != nullptr;
}
