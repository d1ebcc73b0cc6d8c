#include "scene/twin/renderer_texts.h"

#include <cstdio>
#include <string>

#include "scene/fixes/fix_texts.h"

namespace {
// Columns of 11 units in the 800-unit text plane.
constexpr int rowColumns = 72;
}  // namespace

std::string figuresText(const DifferenceFigures& figures, Language language) {
    char mean[32];
    std::snprintf(mean, sizeof mean, "%.2f", figures.mean);
    const std::string max = std::to_string(figures.max);
    return language == Language::English
               ? ", mean " + std::string(mean) + ", max " + max + " of 255"
               : ", priemer " + std::string(mean) + ", max " + max + " z 255";
}

std::vector<TextItem> rendererStatusLine(const RendererState& rendering,
                                         const std::optional<TwinTerm>& term, Language language,
                                         FixChoice fixes, const DifferenceFigures* figures) {
    if (rendering.choice == RendererChoice::Fixed && fixes == FixChoice::None) {
        return {};
    }
    const bool english = language == Language::English;
    std::string text;
    bool lengthened = fixes != FixChoice::None;
    if (rendering.choice == RendererChoice::Fixed) {
        text = english ? "renderer: fixed function" : "vykreslovanie: pevne funkcie";
    } else if (rendering.choice == RendererChoice::Twin) {
        text = english ? "renderer: shader twin (GLSL 1.20)"
                       : "vykreslovanie: shader dvojca (GLSL 1.20)";
    } else {
        text = (english ? "renderer: difference |fixed - twin| x "
                        : "vykreslovanie: rozdiel |pevne - dvojca| x ") +
               std::to_string(rendering.differenceFactor);
        if (figures != nullptr && term) {
            text += figuresText(*figures, language);
            lengthened = true;
        }
    }
    if (!term && rendering.choice != RendererChoice::Fixed) {
        // The difference's line is the longer one: it says the same in fewer letters, so that it
        // ends within the 800 units of the text plane.
        const bool difference = rendering.choice == RendererChoice::Difference;
        text += !english     ? " - mod 1 je v oboch pevny"
                : difference ? " - mode 1: fixed function in both"
                             : " - mode 1 is fixed function in both";
    }
    if (fixes != FixChoice::None) {
        text += ", " + fixLabel(fixes, language);
    }
    TextItem item;
    item.column = 0;
    item.row = 3;
    item.text = text;
    // Only what the figures and the fixes add narrows a line: the lines without them are
    // drawn as they always were.
    if (lengthened && text.size() > size_t(rowColumns)) {
        item.scaleX = float(rowColumns) / float(text.size());
    }
    return {item};
}
