#pragma once
// How far the fixed-function picture lies from the shader twin's, in two figures of 255: the
// mean and the largest |fixed - twin| of the channels, over the pixels where either picture is
// not the background (the black the frame is cleared to). The difference view shows them live;
// the bench and the fidelity table take the same figures.

#include <cstddef>
#include <cstdint>

struct DifferenceFigures {
    double mean = 0.0;  // over the three channels of every pixel counted
    int max = 0;
    size_t pixels = 0;  // the pixels counted
};

// Two pictures of `pixels` texels of `components` bytes (3 or 4; the first three are compared).
DifferenceFigures differenceFigures(const uint8_t* fixed, const uint8_t* twin, size_t pixels,
                                    int components);
