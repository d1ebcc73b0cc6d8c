/*
 * Checks the three components separately, so a failure shows each one that is off, labelled with
 * the caller's text.
 */
#include "tests/support/vector_checks.h"

#include <gtest/gtest.h>

void expectVector(const Vector3& actual, const Vector3& expected, float tolerance,
                  const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}
