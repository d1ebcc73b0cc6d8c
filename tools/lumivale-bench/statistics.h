#pragma once
// What a list of timings says: its median and how far the middle half of it spreads. Medians,
// not means: a scheduler hiccup in one frame must not move the figure.

#include <vector>

struct Summary {
    int count = 0;
    double median = 0.0;
    double lowQuartile = 0.0;
    double highQuartile = 0.0;
    double minimum = 0.0;
    double maximum = 0.0;
    // highQuartile - lowQuartile: the interquartile range.
    double spread() const { return highQuartile - lowQuartile; }
};

// The q-quantile (0 to 1) of samples by linear interpolation between the two closest ranks;
// 0 for an empty list.
double quantile(std::vector<double> samples, double q);
Summary summarize(const std::vector<double>& samples);

// numerator / denominator, the figure every goal holds against its limit; NaN when the
// denominator is not positive, so that a goal without a yardstick is never met.
double ratio(double numerator, double denominator);
// Of the two medians.
double ratio(const Summary& numerator, const Summary& denominator);
