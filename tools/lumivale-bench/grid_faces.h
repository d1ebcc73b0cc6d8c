#pragma once
// The faces of the bench's writer-made grids: columns x rows quads of vertices laid out row by
// row (columns + 1 to a row), two triangles each, wound alike in every grid.

#include <array>
#include <cstdint>
#include <vector>

inline std::vector<std::array<uint16_t, 3>> gridFaces(int columns, int rows) {
    std::vector<std::array<uint16_t, 3>> faces;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            const auto corner = [&](int dx, int dy) {
                return static_cast<uint16_t>((y + dy) * (columns + 1) + x + dx);
            };
            faces.push_back({corner(0, 0), corner(1, 0), corner(1, 1)});
            faces.push_back({corner(0, 0), corner(1, 1), corner(0, 1)});
        }
    }
    return faces;
}
