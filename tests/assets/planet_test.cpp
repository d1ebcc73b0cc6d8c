// The globe's two pictures: one planet, seamless at the 0/360 degree meridian, even at the
// poles, with colours that agree with the heights.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "tests/assets/generated_data.h"

namespace {

class PlanetPictures : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(readGenerated("earth_NVIDIA_SDK.JPG", heights));
        ASSERT_TRUE(readGenerated("Earth.jpg", colours));
        ASSERT_EQ(heights.width, colours.width);
        ASSERT_EQ(heights.height, colours.height);
    }

    int heightAt(int column, int row) const {
        return heights.pixels[static_cast<size_t>(row) * heights.width + column];
    }
    const uint8_t* colourAt(int column, int row) const {
        return &colours.pixels[(static_cast<size_t>(row) * colours.width + column) * 3];
    }
    // Mean absolute height difference between two columns, over the rows away from the poles.
    double columnDifference(int a, int b) const {
        double sum = 0;
        int rows = 0;
        for (int row = heights.height / 8; row < heights.height * 7 / 8; ++row) {
            sum += std::abs(heightAt(a, row) - heightAt(b, row));
            ++rows;
        }
        return sum / rows;
    }
    // Flat sea all round: coasts, where the compression rings and islets may blur away, are
    // left out of the comparison of heights and colours.
    bool isOpenSea(int column, int row) const {
        for (int dy = -4; dy <= 4; ++dy) {
            for (int dx = -4; dx <= 4; ++dx) {
                const int y = std::clamp(row + dy, 0, heights.height - 1);
                if (heightAt((column + dx + heights.width) % heights.width, y) != 0) {
                    return false;
                }
            }
        }
        return true;
    }
    // Latitude in degrees of an image row (row 0 the southern edge).
    double latitudeOf(int row) const { return (row + 0.5) / heights.height * 180.0 - 90.0; }

    Image heights;
    Image colours;
};

}  // namespace

TEST_F(PlanetPictures, FirstAndLastColumnsMeetLikeNeighbours) {
    const int last = heights.width - 1;
    double neighbours = 0;
    for (int column = 0; column < last; column += 64) {
        neighbours += columnDifference(column, column + 1);
    }
    neighbours /= last / 64 + 1;
    // Relief there must be, or the comparison says nothing.
    ASSERT_GT(columnDifference(0, heights.width / 2), 5.0);
    EXPECT_LE(columnDifference(0, last), 2.0 * neighbours + 1.0);
}

TEST_F(PlanetPictures, PoleRowsAreEvenAllRound) {
    // Every texel of a pole row shows nearly the same point of the sphere; noise sampled on
    // the flat picture instead would vary along it as much as along any other row.
    const auto rangeOfRow = [this](int row) {
        const auto [low, high] = std::minmax_element(
            heights.pixels.begin() + static_cast<long>(row) * heights.width,
            heights.pixels.begin() + static_cast<long>(row + 1) * heights.width);
        return *high - *low;
    };
    const int equator = rangeOfRow(heights.height / 2);
    ASSERT_GT(equator, 100);
    for (int row : {0, heights.height - 1}) {
        EXPECT_LE(rangeOfRow(row), std::max(8, equator / 8)) << "row " << row;
        for (int column = 0; column < colours.width; column += 16) {
            for (int channel = 0; channel < 3; ++channel) {
                EXPECT_NEAR(colourAt(column, row)[channel], colourAt(0, row)[channel], 8)
                    << "row " << row << ", column " << column;
            }
        }
    }
}

TEST_F(PlanetPictures, SeaIsFlatAndBlueAndHighGroundIsNot) {
    size_t sea = 0, mountains = 0;
    for (int row = 0; row < heights.height; row += 4) {
        // Polar ice covers land and sea alike; the comparison holds outside it.
        if (std::fabs(latitudeOf(row)) > 65.0) {
            continue;
        }
        for (int column = 0; column < heights.width; column += 4) {
            const int height = heightAt(column, row);
            const uint8_t* colour = colourAt(column, row);
            if (isOpenSea(column, row)) {
                ++sea;
                EXPECT_GT(colour[2], colour[0] + 40)
                    << "dry-coloured sea at " << column << ", " << row;
            } else if (height > 150) {
                ++mountains;
                EXPECT_LE(colour[2], colour[0] + 40)
                    << "water on a mountain at " << column << ", " << row;
            }
        }
    }
    const size_t samples = static_cast<size_t>(heights.width / 4) * (heights.height / 4);
    EXPECT_GT(sea, samples / 4) << "the sea should cover much of the planet";
    EXPECT_GT(mountains, 100u);
}
