/*
 * Compares two pictures byte by byte in one pass, gathering a sum and a maximum that become the
 * mean and largest channel difference.
 */
#include "scene/twin/difference_figures.h"

#include <algorithm>
#include <cstdlib>

DifferenceFigures differenceFigures(const uint8_t* fixed, const uint8_t* twin, size_t pixels,
                                    int components) {
    DifferenceFigures figures;
    uint64_t sum = 0;
    const size_t step = size_t(components);
    for (size_t i = 0; i < pixels; ++i) {
        const uint8_t* a = fixed + i * step;
        const uint8_t* b = twin + i * step;
        // A fourth byte is left out, so black with alpha 255 still counts as background.
        if ((a[0] | a[1] | a[2] | b[0] | b[1] | b[2]) == 0) {
            continue;  // the background in both
        }
        ++figures.pixels;
        for (int c = 0; c < 3; ++c) {
            const int difference = std::abs(int(a[c]) - int(b[c]));
            sum += uint64_t(difference);
            figures.max = std::max(figures.max, difference);
        }
    }
    // One counted pixel differing by 6, 0 and 0 gives 6 / 3 = 2.0; with none counted the mean
    // stays 0.
    if (figures.pixels > 0) {
        figures.mean = double(sum) / double(3 * figures.pixels);
    }
    return figures;
}
