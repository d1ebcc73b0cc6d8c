#pragma once
// Whole-string number reading for command lines: "12x" or "" is no number, and neither is a
// float that overflows or reads as inf or nan.

#include <string>

bool parseWholeInt(const std::string& text, int& value);
bool parseWholeFloat(const std::string& text, float& value);
