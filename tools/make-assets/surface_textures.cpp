#include "tools/make-assets/surface_textures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/make-assets/noise.h"
#include "tools/make-assets/parallel_rows.h"

namespace {

Image blankImage(int side, int components) {
    Image image;
    image.components = components;
    image.width = side;
    image.height = side;
    image.pixels.assign(static_cast<size_t>(side) * side * components, 0);
    return image;
}

uint8_t toByte(float value) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f)));
}

void setPixel(Image& image, int x, int y, float r, float g, float b) {
    uint8_t* pixel = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 3];
    pixel[0] = toByte(r);
    pixel[1] = toByte(g);
    pixel[2] = toByte(b);
}

// Distance from value to the nearest multiple of spacing.
float distanceToGrid(float value, float spacing) {
    const float offset = value - spacing * std::floor(value / spacing);
    return std::min(offset, spacing - offset);
}

// A groove profile: 0 on the joint line, rising to 1 at `halfWidth` and beyond.
float grooveDepth(float distance, float halfWidth) {
    return 1.0f - smoothStep(0.0f, halfWidth, distance);
}

float stoneHeight(const NoiseField& relief, const NoiseField& cracks, int side, int x, int y) {
    const float u = static_cast<float>(x) / static_cast<float>(side);
    const float v = static_cast<float>(y) / static_cast<float>(side);
    // Two courses of blocks per tile, the joints of the upper course shifted by half a block.
    const float course = std::floor(v * 2.0f);
    const float shiftedU = u + 0.25f * course;
    const float joint = std::max(grooveDepth(distanceToGrid(v, 0.5f) * side, 5.0f),
                                 grooveDepth(distanceToGrid(shiftedU, 0.5f) * side, 5.0f));
    const float rough = fractalNoise(relief, u * 8.0f, v * 8.0f, 0.5f, 5, 8, 8);
    const float crackField = fractalNoise(cracks, u * 4.0f, v * 4.0f, 2.5f, 4, 4, 4);
    const float crack = 1.0f - smoothStep(0.0f, 0.035f, std::fabs(crackField));
    const float pits =
        smoothStep(0.42f, 0.6f, fractalNoise(relief, u * 32.0f, v * 32.0f, 7.5f, 2, 32, 32));
    return 0.72f + 0.12f * rough - 0.5f * joint - 0.28f * crack - 0.22f * pits;
}

}  // namespace

Image makeStoneTexture(int side) {
    const NoiseField relief = makeNoiseField(0x570E0001);
    const NoiseField cracks = makeNoiseField(0x570E0002);
    const NoiseField tint = makeNoiseField(0x570E0003);
    Image image = blankImage(side, 3);
    forEachRow(side, [&](int y) {
        const float v = static_cast<float>(y) / static_cast<float>(side);
        for (int x = 0; x < side; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(side);
            const float height = stoneHeight(relief, cracks, side, x, y);
            // Warm and cool patches of the stone, weak enough to keep red a height channel.
            const float warmth = fractalNoise(tint, u * 4.0f, v * 4.0f, 4.5f, 3, 4, 4);
            const float light = 255.0f * height;
            setPixel(image, x, y, light, light * (0.93f - 0.03f * warmth),
                     light * (0.82f - 0.06f * warmth));
        }
    });
    return image;
}

BrickTextures makeBrickTextures(int side) {
    constexpr int bricksPerRow = 4;
    constexpr int courses = 8;
    const NoiseField surface = makeNoiseField(0xB21C0001);
    const NoiseField grain = makeNoiseField(0xB21C0002);
    // Each brick has its own shade and a slight tilt of its face: one draw per brick, made
    // before the pixels so that no thread's order can change it.
    struct Brick {
        float shade, redness, tiltU, tiltV;
    };
    std::vector<Brick> bricks(bricksPerRow * courses);
    Random random{0xB21C0003};
    for (Brick& brick : bricks) {
        brick = Brick{random.between(0.78f, 1.1f), random.between(-0.08f, 0.08f),
                      random.between(-0.05f, 0.05f), random.between(-0.05f, 0.05f)};
    }

    BrickTextures textures{blankImage(side, 3), blankImage(side, 3)};
    const float brickWidth = static_cast<float>(side) / bricksPerRow;
    const float courseHeight = static_cast<float>(side) / courses;
    const float mortar = courseHeight * 0.09f;
    forEachRow(side, [&](int y) {
        const float v = static_cast<float>(y) / static_cast<float>(side);
        const int course = static_cast<int>(static_cast<float>(y) / courseHeight);
        const float offset = (course % 2) * brickWidth * 0.5f;
        const float inCourse = static_cast<float>(y) + 0.5f - course * courseHeight;
        for (int x = 0; x < side; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(side);
            const float shifted = std::fmod(static_cast<float>(x) + 0.5f + offset, side);
            const int column = static_cast<int>(shifted / brickWidth);
            const float inBrick = shifted - column * brickWidth;
            const Brick& brick = bricks[course * bricksPerRow + column];
            // Distance into the brick from its nearest edge, in pixels.
            const float edge =
                std::min({inBrick, brickWidth - inBrick, inCourse, courseHeight - inCourse}) -
                mortar;
            const float rough = fractalNoise(surface, u * 16.0f, v * 16.0f, 0.5f, 4, 16, 16);
            const float speck = fractalNoise(grain, u * 64.0f, v * 64.0f, 3.5f, 2, 64, 64);
            const float face = smoothStep(-1.0f, 3.0f, edge);  // rounded brick edges
            const float tilt = brick.tiltU * (inBrick - brickWidth * 0.5f) +
                               brick.tiltV * (inCourse - courseHeight * 0.5f);
            const float brickHeight = 200.0f + 14.0f * rough + tilt;
            const float mortarHeight = 70.0f + 20.0f * rough + 10.0f * speck;
            const float height = mortarHeight + (brickHeight - mortarHeight) * face;
            setPixel(textures.height, x, y, height, height, height);

            const float shade = brick.shade * (1.0f + 0.1f * rough + 0.08f * speck);
            const float brickR = 168.0f * shade * (1.0f + brick.redness);
            const float brickG = 76.0f * shade;
            const float brickB = 52.0f * shade * (1.0f - brick.redness);
            const float mortarLight = 176.0f + 26.0f * speck;
            setPixel(textures.colour, x, y, mortarLight + (brickR - mortarLight) * face,
                     mortarLight * 0.97f + (brickG - mortarLight * 0.97f) * face,
                     mortarLight * 0.9f + (brickB - mortarLight * 0.9f) * face);
        }
    });
    return textures;
}

MetalTextures makeMetalTextures(int side) {
    // Hammer blows on a jittered grid that wraps with the tile; the surface at a point is
    // the deepest-lying dent there, a paraboloid around the blow, so dents meet in soft
    // ridges as on beaten metal.
    constexpr int cells = 6;
    const float cellSize = static_cast<float>(side) / cells;
    std::vector<float> blowX(cells * cells);
    std::vector<float> blowY(cells * cells);
    Random random{0x3E7A0001};
    for (int i = 0; i < cells * cells; ++i) {
        blowX[i] = random.between(0.15f, 0.85f);
        blowY[i] = random.between(0.15f, 0.85f);
    }
    const float dentRadius = cellSize * 1.1f;
    const auto heightAtPoint = [&](float px, float py) {
        const int cellX = static_cast<int>(std::floor(px / cellSize));
        const int cellY = static_cast<int>(std::floor(py / cellSize));
        float nearest = 1e9f;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int cx = cellX + dx;
                const int cy = cellY + dy;
                const int index =
                    ((cy % cells + cells) % cells) * cells + (cx % cells + cells) % cells;
                const float bx = (static_cast<float>(cx) + blowX[index]) * cellSize;
                const float by = (static_cast<float>(cy) + blowY[index]) * cellSize;
                nearest = std::min(nearest, (px - bx) * (px - bx) + (py - by) * (py - by));
            }
        }
        // Height in texels. Dents 0.45 of their radius deep slope by about 0.45 half-way out
        // and twice that at their rims, which reads as beaten metal under a moving light.
        return 0.45f * dentRadius * std::min(nearest / (dentRadius * dentRadius), 1.0f);
    };

    const NoiseField brushed = makeNoiseField(0x3E7A0002);
    const NoiseField patina = makeNoiseField(0x3E7A0003);
    MetalTextures textures{blankImage(side, 3), blankImage(side, 3)};
    forEachRow(side, [&](int y) {
        const float v = static_cast<float>(y) / static_cast<float>(side);
        for (int x = 0; x < side; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(side);
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            // The exact slope of the height field by central differences of half a texel,
            // taken in floating point: no 8-bit height quantisation reaches the normals.
            const float slopeX = heightAtPoint(px + 0.5f, py) - heightAtPoint(px - 0.5f, py);
            const float slopeY = heightAtPoint(px, py + 0.5f) - heightAtPoint(px, py - 0.5f);
            const float length = std::sqrt(slopeX * slopeX + slopeY * slopeY + 1.0f);
            setPixel(textures.normalMap, x, y, (-slopeX / length + 1.0f) * 127.5f,
                     (-slopeY / length + 1.0f) * 127.5f, (1.0f / length + 1.0f) * 127.5f);

            // Brushing runs along u; patches of darker patina follow no direction.
            const float streak = fractalNoise(brushed, u * 2.0f, v * 64.0f, 0.5f, 3, 2, 64);
            const float stain =
                smoothStep(0.1f, 0.5f, fractalNoise(patina, u * 4.0f, v * 4.0f, 1.5f, 4, 4, 4));
            const float shine = 1.0f + 0.12f * streak;
            const float r = (196.0f - 60.0f * stain) * shine;
            const float g = (148.0f - 30.0f * stain) * shine;
            const float b = (78.0f + 10.0f * stain) * shine;
            setPixel(textures.colour, x, y, r, g, b);
        }
    });
    return textures;
}
