#pragma once
// Reading the globe's vertex stream back through GL feedback mode, and the grid it should hold
// worked out independently from P(phi, theta) = (sin theta cos phi, sin phi, cos theta cos phi).

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "geometry/vector3.h"

struct StreamVertex {
    Vector3 position;  // object coordinates (the capture maps window space back)
    float colour[3];
    float s;
    float t;
};

using FeedbackTriangle = std::array<StreamVertex, 3>;

// Draws with a viewport and projection that map object space one to one onto window x, y and
// depth, and returns the triangles in the order GL formed them. `projection` runs on the
// identity projection matrix first (to undo a modelview the test loaded). The buffer holds
// maxTriangles; the default suits the default grid.
std::vector<FeedbackTriangle> captureTriangles(const std::function<void()>& draw,
                                               const std::function<void()>& projection = {},
                                               size_t maxTriangles = 5000);

// The strip vertices the grid holds, band by band, in emission order; colours are not set.
std::vector<std::vector<StreamVertex>> expectedStrips(int divisionN, int divisionM);

// Every triangle k of strip b consists of the strip's vertices k, k + 1 and k + 2 (in whatever
// order the implementation lists them), and there are no others: the vertex order, positions,
// texture coordinates and the count of every strip. Returns, per strip, the captured vertex
// matched to each expected one, so that colours can be checked vertex by vertex.
::testing::AssertionResult matchStrips(const std::vector<FeedbackTriangle>& triangles,
                                       const std::vector<std::vector<StreamVertex>>& strips,
                                       std::vector<std::vector<StreamVertex>>* captured = nullptr);
