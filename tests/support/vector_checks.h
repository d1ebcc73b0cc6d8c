#pragma once
// Vectors compared component by component, each within a tolerance.

#include <string>

#include "geometry/vector3.h"

// Each of actual's components within tolerance of expected's; what names the vector in a
// failure.
void expectVector(const Vector3& actual, const Vector3& expected, float tolerance,
                  const std::string& what = "");
