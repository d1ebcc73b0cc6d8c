/*
 * Computes each vertex on its own from its ring and column, in double until the final narrowing to
 * float, so no error builds up along the grid.
 */
#include "tests/geometry/expected_sphere.h"

#include <cmath>

std::vector<std::vector<StreamVertex>> expectedStrips(int divisionN, int divisionM) {
    const double pi = 3.14159265358979323846;
    auto point = [&](int ring, int column) {
        const double phi = pi * ring / divisionN - pi / 2;
        const double theta = 2 * pi * column / divisionM;
        return StreamVertex{Vector3(float(std::sin(theta) * std::cos(phi)), float(std::sin(phi)),
                                    float(std::cos(theta) * std::cos(phi))),
                            {0, 0, 0},
                            float(double(column) / divisionM),
                            float(double(ring) / divisionN)};
    };
    std::vector<std::vector<StreamVertex>> strips;
    for (int band = 0; band < divisionN; ++band) {
        std::vector<StreamVertex> strip;
        // The last column repeats the first position with s = 1 instead of 0, so a strip has 2 *
        // (divisionM + 1) vertices, lower ring first.
        for (int column = 0; column <= divisionM; ++column) {
            strip.push_back(point(band, column));
            strip.push_back(point(band + 1, column));
        }
        strips.push_back(strip);
    }
    return strips;
}
