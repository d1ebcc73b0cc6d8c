/*
 * Reads a whole string as an int or a float through strtol and strtof, and stores the result only
 * when every check passes.
 */
#include "tools/lumivale-render/number_parsing.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

// strtol and strtof skip leading blanks themselves; a value on the command line has none.
bool startsPlainly(const std::string& text) {
    return !text.empty() && std::isspace(static_cast<unsigned char>(text[0])) == 0;
}

}  // namespace

bool parseWholeInt(const std::string& text, int& value) {
    if (!startsPlainly(text)) {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    // strtol stops at the first character it can't use, so "12x" leaves end on the x. The INT
    // limits matter where long is wider than int: 3000000000 sets no errno there.
    if (errno != 0 || *end != '\0' || parsed < INT_MIN || parsed > INT_MAX) {
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
}

bool parseWholeFloat(const std::string& text, float& value) {
    if (!startsPlainly(text)) {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    const float parsed = std::strtof(text.c_str(), &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(parsed)) {
        return false;
    }
    value = parsed;
    return true;
}
