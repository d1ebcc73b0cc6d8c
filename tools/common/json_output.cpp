#include "tools/common/json_output.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

JsonDocument jsonFigure(double value) {
    if (!std::isfinite(value)) {
        return nullptr;
    }
    // Rounded through its six-digit text, the double prints as those digits and no more.
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return std::strtod(text, nullptr);
}

std::string jsonText(const JsonDocument& document) {
    return document.dump(2, ' ', false, JsonDocument::error_handler_t::replace) + "\n";
}
