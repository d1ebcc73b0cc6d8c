#pragma once
// Strict readings of command-line values, shared by the demo and every tool: a number is the
// whole word ("12x" or "" is none, and neither is a float that overflows or reads as inf or
// nan), a size is WxH in plain digits, names match in any case.

#include <string>

bool parseWholeInt(const std::string& text, int& value);
bool parseWholeFloat(const std::string& text, float& value);

// "WxH" with a lower-case x and only digits on either side, each side from 1 to maxSide.
bool parseSize(const std::string& text, int maxSide, int& width, int& height);

// The value of a --size option as parseSize reads it; false with the reason otherwise.
bool takeSizeOption(const std::string& value, int maxSide, int& width, int& height,
                    std::string& error);

// The text with ASCII letters lower-cased: names on a command line match in any case.
std::string lowerCase(std::string text);

// The text in single quotes, as messages show a value the user gave.
std::string quoted(const std::string& text);

// The value of an option that takes one of two names, in any case ("--fit on|off"): isFirst
// tells which; false with the reason ("--fit takes on or off, not 'x'") otherwise.
bool takeOneOfTwo(const std::string& option, const std::string& value, const char* first,
                  const char* second, bool& isFirst, std::string& error);
