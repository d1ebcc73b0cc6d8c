/*
 * Runs lumivale-render for one picture and measures what is in it. drawnPhase gives the Image that
 * litPixels and coverage count over, and framed judges the fraction coverage found. The counts use
 * fixed brightness thresholds against a black background.
 */
#include "tests/tools/own_model_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/tools/tool_runs.h"

namespace {
constexpr int markerSize = 6;
}  // namespace

Image drawnPhase(const TempDir& work, const std::string& modelFile, const char* mode,
                 const char* phase, const std::vector<std::string>& extra) {
    // The name holds only mode and phase, so a second drawing of the same phase in the same
    // directory replaces the first file, even for another model.
    const std::string out = work.path() + "/phase" + mode + phase + ".bmp";
    std::vector<std::string> arguments = {"--model", modelFile, "--mode",  mode,    "--phase",
                                          phase,     "--size",  "320x240", "--out", out};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    const ToolRun drawn = runTool("lumivale-render", arguments, work.path());
    EXPECT_EQ(drawn.status, 0) << drawn.errors;
    Image picture = readImageFile(out);
    // Puts red first, the order in which the tests read the channels.
    swapRedBlue(picture);
    return picture;
}

long litPixels(const Image& picture) {
    long lit = 0;
    const size_t step = size_t(picture.components);
    // The test of step keeps a picture with fewer than three channels, or none, from being read;
    // with a step of 0 the loop would not advance.
    for (size_t i = 0; step >= 3 && i + 2 < picture.pixels.size(); i += step) {
        if (picture.pixels[i] > 40 || picture.pixels[i + 1] > 40 || picture.pixels[i + 2] > 40) {
            ++lit;
        }
    }
    return lit;
}

Coverage coverage(const Image& picture) {
    Coverage covered;
    // The zero coverage returned here lies below framed's lower limit, so an empty picture counts
    // as not framed.
    if (picture.components < 3 || picture.empty()) {
        return covered;
    }
    std::vector<int> perRow(size_t(picture.height), 0);
    std::vector<int> perColumn(size_t(picture.width), 0);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t* p =
                &picture.pixels[(size_t(y) * picture.width + x) * size_t(picture.components)];
            // The threshold is far lower than in litPixels: a dimly shaded part of the model still
            // counts as covered. The light marker's pixels enter this total too; only the spans
            // below leave them out.
            if (std::max({p[0], p[1], p[2]}) > 8) {
                ++covered.pixels;
                ++perRow[size_t(y)];
                ++perColumn[size_t(x)];
            }
        }
    }
    covered.fraction = double(covered.pixels) / (double(picture.width) * picture.height);
    // The light marker is a few pixels across: rows and columns of fewer do not count.
    auto span = [](const std::vector<int>& counts) {
        int first = -1;
        int last = -1;
        for (int i = 0; i < int(counts.size()); ++i) {
            // A row or column needs at least 7 covered pixels to count. Counts of 0, 3, 9, 2, 12
            // give first 2 and last 4, a span of 3: the thin one in between is included.
            if (counts[size_t(i)] > markerSize) {
                first = first < 0 ? i : first;
                last = i;
            }
        }
        return first < 0 ? 0 : last - first + 1;
    };
    covered.width = span(perColumn);
    covered.height = span(perRow);
    return covered;
}

::testing::AssertionResult framed(const Coverage& covered) {
    constexpr double leastCoverage = 0.05;
    constexpr double mostCoverage = 0.85;
    // Both limits are exclusive. At 320 x 240, which is 76800 pixels, the model must cover more
    // than 3840 and fewer than 65280.
    if (covered.fraction > leastCoverage && covered.fraction < mostCoverage) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "the model covers " << covered.fraction * 100 << " % of the picture";
}
