#include "scene/twin/renderer_texts.h"

#include <string>

std::vector<TextItem> rendererStatusLine(const RendererState& rendering,
                                         const std::optional<TwinTerm>& term, Language language) {
    if (rendering.choice == RendererChoice::Fixed) {
        return {};
    }
    const bool english = language == Language::English;
    std::string text;
    if (rendering.choice == RendererChoice::Twin) {
        text = english ? "renderer: shader twin (GLSL 1.20)"
                       : "vykreslovanie: shader dvojca (GLSL 1.20)";
    } else {
        text = (english ? "renderer: difference |fixed - twin| x "
                        : "vykreslovanie: rozdiel |pevne - dvojca| x ") +
               std::to_string(rendering.differenceFactor);
    }
    if (!term) {
        // The difference's line is the longer one: it says the same in fewer letters, so that it
        // ends within the 800 units of the text plane.
        const bool difference = rendering.choice == RendererChoice::Difference;
        text += !english     ? " - mod 1 je v oboch pevny"
                : difference ? " - mode 1: fixed function in both"
                             : " - mode 1 is fixed function in both";
    }
    TextItem item;
    item.column = 0;
    item.row = 3;
    item.text = text;
    return {item};
}
