/*
 * Reduces timing samples to quartiles and extremes, and compares two summaries by their medians.
 */
#include "tools/lumivale-bench/statistics.h"

#include <algorithm>
#include <cmath>

// Takes a copy, because it sorts. Values between two samples are interpolated: for 10, 20, 30, 40
// and q 0.25 the rank is 0.75, which gives 10 + 10 * 0.75 = 17.5.
double quantile(std::vector<double> samples, double q) {
    if (samples.empty()) {
        return 0.0;
    }
    std::sort(samples.begin(), samples.end());
    const double rank = std::clamp(q, 0.0, 1.0) * static_cast<double>(samples.size() - 1);
    const size_t below = static_cast<size_t>(std::floor(rank));
    // Capped at the last sample, since q = 1 puts below there already.
    const size_t above = std::min(below + 1, samples.size() - 1);
    const double weight = rank - static_cast<double>(below);
    return samples[below] + (samples[above] - samples[below]) * weight;
}

Summary summarize(const std::vector<double>& samples) {
    Summary summary;
    summary.count = static_cast<int>(samples.size());
    // Without samples the count is 0 and the other fields keep their defaults; min_element would
    // have nothing to point to.
    if (samples.empty()) {
        return summary;
    }
    summary.median = quantile(samples, 0.5);
    summary.lowQuartile = quantile(samples, 0.25);
    summary.highQuartile = quantile(samples, 0.75);
    summary.minimum = *std::min_element(samples.begin(), samples.end());
    summary.maximum = *std::max_element(samples.begin(), samples.end());
    return summary;
}

double ratio(double numerator, double denominator) {
    // A zero, negative or NaN denominator gives NaN instead of an infinite or misleading ratio.
    return denominator > 0.0 ? numerator / denominator : 0.0 / 0.0;
}

double ratio(const Summary& numerator, const Summary& denominator) {
    return ratio(numerator.median, denominator.median);
}
