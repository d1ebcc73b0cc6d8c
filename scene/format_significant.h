#pragma once
// Numbers on the status lines: a fixed count of significant digits, positional notation for
// magnitudes from 0.1 up to 10^digits, exponent notation (three exponent digits) otherwise,
// trailing zeros dropped but the point kept, so 1 reads "1." and 0.05 reads "5.e-002".

#include <string>

std::string formatSignificant(double value, int digits);
