#include "scene/format_significant.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Drops the zeros after the last significant decimal; the point itself stays.
std::string dropTrailingZeros(std::string digits) {
    if (digits.find('.') == std::string::npos) {
        return digits + ".";
    }
    while (digits.back() == '0') {
        digits.pop_back();
    }
    return digits;
}

// The decimal exponent of the leading digit, exactly: printf's own conversion of the value to
// the nearest 17-digit decimal has the right exponent even where log10 rounds across a power.
int leadingExponent(double magnitude) {
    char text[40];
    std::snprintf(text, sizeof text, "%.16e", magnitude);
    return std::atoi(std::strchr(text, 'e') + 1);
}

}  // namespace

std::string formatSignificant(double value, int digits) {
    if (digits < 1) {
        digits = 1;
    }
    if (value == 0.0) {
        return "0.";
    }
    if (!std::isfinite(value)) {
        return std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
    }
    const std::string sign = value < 0 ? "-" : "";
    const double magnitude = std::fabs(value);
    const int exponent = leadingExponent(magnitude);
    char text[400];
    if (exponent >= -1 && exponent <= digits - 1) {
        std::snprintf(text, sizeof text, "%.*f", digits - 1 - exponent, magnitude);
        return sign + dropTrailingZeros(text);
    }
    std::snprintf(text, sizeof text, "%.*e", digits - 1, magnitude);
    char* mark = std::strchr(text, 'e');
    const int shownExponent = std::atoi(mark + 1);
    *mark = '\0';
    char exponentText[16];
    std::snprintf(exponentText, sizeof exponentText, "e%c%03d", shownExponent < 0 ? '-' : '+',
                  std::abs(shownExponent));
    return sign + dropTrailingZeros(text) + exponentText;
}
