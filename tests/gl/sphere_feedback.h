#pragma once
// Reading the globe's vertex stream back through GL feedback mode, to hold against the grid
// of tests/geometry/expected_sphere.h.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "tests/geometry/expected_sphere.h"

using FeedbackTriangle = std::array<StreamVertex, 3>;

// Draws with a viewport and projection that map object space one to one onto window x, y and
// depth, and returns the triangles in the order GL formed them. `projection` runs on the
// identity projection matrix first (to undo a modelview the test loaded). The buffer holds
// maxTriangles; the default suits the default grid.
std::vector<FeedbackTriangle> captureTriangles(const std::function<void()>& draw,
                                               const std::function<void()>& projection = {},
                                               size_t maxTriangles = 5000);

// Every triangle k of strip b consists of the strip's vertices k, k + 1 and k + 2 (in whatever
// order the implementation lists them), and there are no others: the vertex order, positions,
// texture coordinates and the count of every strip. Returns, per strip, the captured vertex
// matched to each expected one, so that colours can be checked vertex by vertex.
::testing::AssertionResult matchStrips(const std::vector<FeedbackTriangle>& triangles,
                                       const std::vector<std::vector<StreamVertex>>& strips,
                                       std::vector<std::vector<StreamVertex>>* captured = nullptr);
