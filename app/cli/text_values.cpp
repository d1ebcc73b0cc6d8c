/*
 * Reads the text of command-line values into numbers, sizes and two-way choices. The parse
 * functions answer only true or false, while takeSizeOption and takeOneOfTwo wrap the same kind of
 * check with a reason for the user. Outputs are written after the whole text has passed, so a
 * refused value leaves the caller's variables as they were.
 */
#include "app/cli/text_values.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

// strtol and strtof skip leading blanks themselves; a value on the command line has none.
bool startsPlainly(const std::string& text) {
    // The empty text has to be refused here: strtol would stop at once on its terminator, which
    // the end checks below take for a number read in full.
    return !text.empty() && std::isspace(static_cast<unsigned char>(text[0])) == 0;
}

// Digits only (no sign, no blank), from 1 to maxSide.
bool parseSide(const std::string& text, int maxSide, int& side) {
    // At most nine digits, so 999999999 is the largest number strtol can meet and it fits any
    // long; errno needs no check. Leading zeros count, so ten characters are refused even when
    // they spell a small number.
    if (text.empty() || text.size() > 9) {
        return false;
    }
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    const long parsed = std::strtol(text.c_str(), nullptr, 10);
    if (parsed < 1 || parsed > maxSide) {
        return false;
    }
    side = static_cast<int>(parsed);
    return true;
}

}  // namespace

bool parseWholeInt(const std::string& text, int& value) {
    if (!startsPlainly(text)) {
        return false;
    }
    char* end = nullptr;
    // strtol sets errno on failure but does not clear it on success, so an old error would refuse
    // a good value.
    errno = 0;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    // Where long has 64 bits, 3000000000 parses without an error and only the INT_MAX comparison
    // stops it.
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
    // strtof accepts "inf" and "nan" without setting errno, hence the separate test for a finite
    // result.
    if (errno != 0 || *end != '\0' || !std::isfinite(parsed)) {
        return false;
    }
    value = parsed;
    return true;
}

bool parseSize(const std::string& text, int maxSide, int& width, int& height) {
    const size_t x = text.find('x');
    int w = 0;
    int h = 0;
    // "800x600" splits at index 3 into "800" and "600"; "800x600x2" leaves "600x2" for the height,
    // which parseSide refuses at the second x.
    if (x == std::string::npos || !parseSide(text.substr(0, x), maxSide, w) ||
        !parseSide(text.substr(x + 1), maxSide, h)) {
        return false;
    }
    width = w;
    height = h;
    return true;
}

bool takeSizeOption(const std::string& value, int maxSide, int& width, int& height,
                    std::string& error) {
    if (parseSize(value, maxSide, width, height)) {
        return true;
    }
    error = "--size takes WxH with sides from 1 to " + std::to_string(maxSide) + ", not " +
            quoted(value);
    return false;
}

std::string lowerCase(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

std::string quoted(const std::string& text) {
    return "'" + text + "'";
}

bool takeOneOfTwo(const std::string& option, const std::string& value, const char* first,
                  const char* second, bool& isFirst, std::string& error) {
    const std::string name = lowerCase(value);
    // Only the value is lower-cased, so first and second must be given in lower case or they can
    // never match.
    if (name != first && name != second) {
        error = option + " takes " + first + " or " + second + ", not " + quoted(value);
        return false;
    }
    isFirst = name == first;
    return true;
}
