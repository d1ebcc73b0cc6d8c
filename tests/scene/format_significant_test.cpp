/*
 * Checks formatSignificant against a table of exact strings, from zero and negative values to
 * magnitudes that need an exponent.
 */
#include "scene/format_significant.h"

#include <gtest/gtest.h>

namespace {

TEST(FormatSignificantTest, PositionalAndExponentNotation) {
    struct Case {
        double value;
        int digits;
        const char* expected;
    };
    // The notation follows the unrounded value: 999.5 at 3 digits rounds up yet stays positional
    // as "1000.", while 1000.0 itself gives "1.e+003".
    const Case cases[] = {
        {0.0, 3, "0."},          {0.4, 3, "0.4"},         {1.0, 3, "1."},
        {1.69, 3, "1.69"},       {999.5, 3, "1000."},     {0.05, 3, "5.e-002"},
        {2197.0, 3, "2.2e+003"}, {59.94, 4, "59.94"},     {60.0, 4, "60."},
        {0.8, 2, "0.8"},         {0.1, 3, "0.1"},         {0.09999, 3, "1.e-001"},
        {99.94, 3, "99.9"},      {1000.0, 3, "1.e+003"},  {123456.0, 4, "1.235e+005"},
        {-0.4, 3, "-0.4"},       {1.3, 3, "1.3"},         {0.0123, 2, "1.2e-002"},
        {200.0, 4, "200."},      {4.0e-20, 3, "4.e-020"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatSignificant(c.value, c.digits), c.expected)
            << c.value << " with " << c.digits << " digits";
    }
}

}  // namespace
