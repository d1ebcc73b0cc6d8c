#pragma once
// lumivale-render's pictures of a model of the user's own, and what the tests count in them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/image.h"
#include "tests/support/temp_dir.h"

// One phase of the model view of modelFile at 320 x 240, with the extra options (--up y,
// --fit off), red first; empty with a failure recorded.
Image drawnPhase(const TempDir& work, const std::string& modelFile, const char* mode,
                 const char* phase, const std::vector<std::string>& extra = {});

// Pixels brighter than a dark grey in some channel: what the lighting reached.
long litPixels(const Image& picture);

// Where the model is in a picture: the pixels that are not the black background, and the rows
// and columns they span (left out: those only the light marker reaches).
struct Coverage {
    long pixels = 0;
    double fraction = 0.0;  // of the whole picture
    int width = 0;
    int height = 0;
};
Coverage coverage(const Image& picture);

// Between 5 % and 85 % of the picture, a model is framed: it neither is a speck nor fills it.
::testing::AssertionResult framed(const Coverage& covered);
