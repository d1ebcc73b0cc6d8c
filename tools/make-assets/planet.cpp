#include "tools/make-assets/planet.h"

#include <algorithm>
#include <cmath>

#include "tools/make-assets/noise.h"
#include "tools/make-assets/parallel_rows.h"

namespace {

constexpr float pi = 3.14159265358979f;

// Everything the colour of a texel depends on, in one place.
struct Terrain {
    float elevation;  // below 0 under water; 0 to about 1 on land
    float moisture;   // 0 dry to 1 wet
    float latitude;   // -1 south pole to 1 north pole (sine of the latitude)
    float detail;     // small-scale variation, about [-1, 1]
    float ice;        // 0 to 1: how far into the polar ice
};

struct PlanetFields {
    NoiseField continents = makeNoiseField(0x5EED0001);
    NoiseField warp = makeNoiseField(0x5EED0002);
    NoiseField mountains = makeNoiseField(0x5EED0003);
    NoiseField climate = makeNoiseField(0x5EED0004);
    NoiseField texture = makeNoiseField(0x5EED0005);
};

Terrain terrainAt(const PlanetFields& fields, float x, float y, float z) {
    // Bend the continent field by another noise so coasts are ragged rather than blobby.
    const float warpX = fractalNoise(fields.warp, x * 1.7f, y * 1.7f, z * 1.7f, 3);
    const float warpY = fractalNoise(fields.warp, x * 1.7f + 5.2f, y * 1.7f, z * 1.7f, 3);
    const float warpZ = fractalNoise(fields.warp, x * 1.7f, y * 1.7f + 9.1f, z * 1.7f, 3);
    const float px = x * 1.6f + 0.55f * warpX;
    const float py = y * 1.6f + 0.55f * warpY;
    const float pz = z * 1.6f + 0.55f * warpZ;
    const float continent = fractalNoise(fields.continents, px, py, pz, 7) - 0.06f;

    float elevation;
    if (continent < 0.0f) {
        elevation = continent;  // sea floor: only its depth is used, for the water's colour
    } else {
        // Mountain chains rise inland, following the crests of a ridged field.
        const float inland = smoothStep(0.02f, 0.22f, continent);
        const float ridges = ridgedNoise(fields.mountains, x * 3.0f, y * 3.0f, z * 3.0f, 6);
        const float chains = std::pow(ridges, 3.0f) * inland;
        elevation = 0.9f * continent + 0.75f * chains;
    }

    Terrain terrain;
    terrain.elevation = elevation;
    terrain.latitude = y;
    terrain.detail = fractalNoise(fields.texture, x * 24.0f, y * 24.0f, z * 24.0f, 4);
    // Climate and ice are only looked up where they can show: on land, and near the poles
    // (the ice edge never comes below |y| = 0.905).
    terrain.moisture = 0.5f;
    if (elevation >= 0.0f) {
        terrain.moisture =
            std::clamp(0.5f + 0.8f * fractalNoise(fields.climate, x * 2.2f, y * 2.2f, z * 2.2f, 5),
                       0.0f, 1.0f);
    }
    terrain.ice = 0.0f;
    if (std::fabs(y) > 0.9f) {
        const float iceEdge =
            0.95f + 0.03f * fractalNoise(fields.climate, x * 6.0f, y * 6.0f + 3.3f, z * 6.0f, 3);
        terrain.ice = smoothStep(iceEdge - 0.015f, iceEdge + 0.015f, std::fabs(y));
    }
    return terrain;
}

// Land rises from just above the flat sea to white peaks; the sea is 0 everywhere.
uint8_t heightByte(const Terrain& terrain) {
    if (terrain.elevation < 0.0f) {
        return 0;
    }
    // A gentle curve lifts the lowlands out of the dark, so plains carry visible relief too.
    const float h =
        6.0f + 249.0f * std::pow(std::clamp(terrain.elevation / 0.9f, 0.0f, 1.0f), 0.6f);
    return static_cast<uint8_t>(std::lround(h));
}

struct Colour {
    float r, g, b;
};

Colour mix(Colour a, Colour b, float t) {
    return Colour{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Colour colourOf(const Terrain& terrain) {
    const Colour deepWater{10, 26, 72};
    const Colour shallowWater{34, 92, 148};
    const Colour coastWater{58, 140, 170};
    const Colour sand{206, 192, 146};
    const Colour grass{104, 142, 62};
    const Colour forest{38, 84, 38};
    const Colour desert{214, 180, 122};
    const Colour steppe{160, 150, 96};
    const Colour tundra{128, 128, 104};
    const Colour rock{118, 102, 88};
    const Colour snow{240, 242, 246};
    const Colour ice{226, 236, 244};

    Colour colour;
    const float e = terrain.elevation;
    const float coldness = std::fabs(terrain.latitude);
    if (e < 0.0f) {
        const float depth = std::clamp(-e / 0.35f, 0.0f, 1.0f);
        colour = mix(coastWater, shallowWater, smoothStep(0.0f, 0.12f, depth));
        colour = mix(colour, deepWater, smoothStep(0.08f, 0.7f, depth));
    } else {
        // Climate: deserts in the dry belts either side of the equator, forest where it is
        // wet, steppe and tundra towards the poles.
        const float dryBelt = 1.0f - smoothStep(0.12f, 0.32f, std::fabs(coldness - 0.42f));
        const float dryness = std::clamp(0.9f - terrain.moisture + 0.3f * dryBelt, 0.0f, 1.0f);
        colour = mix(forest, grass, smoothStep(0.35f, 0.55f, dryness));
        colour = mix(colour, steppe, smoothStep(0.6f, 0.72f, dryness));
        colour = mix(colour, desert, smoothStep(0.74f, 0.86f, dryness));
        colour = mix(colour, tundra, smoothStep(0.68f, 0.82f, coldness));
        colour = mix(sand, colour, smoothStep(0.0f, 0.025f, e));
        // Height: bare rock on the high ground, snow on the peaks, lower towards the poles.
        colour = mix(colour, rock, smoothStep(0.32f, 0.5f, e));
        const float snowLine = 0.78f - 0.3f * coldness;
        colour = mix(colour, snow, smoothStep(snowLine, snowLine + 0.08f, e));
    }
    colour = mix(colour, ice, terrain.ice);
    const float shade = 1.0f + 0.07f * terrain.detail;
    return Colour{colour.r * shade, colour.g * shade, colour.b * shade};
}

uint8_t toByte(float value) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f)));
}

}  // namespace

void planetDirection(int width, int height, int column, int row, float& x, float& y, float& z) {
    const float s = (static_cast<float>(column) + 0.5f) / static_cast<float>(width);
    const float t = (static_cast<float>(row) + 0.5f) / static_cast<float>(height);
    const float longitude = s * 2.0f * pi;
    const float latitude = t * pi - 0.5f * pi;
    x = std::sin(longitude) * std::cos(latitude);
    y = std::sin(latitude);
    z = std::cos(longitude) * std::cos(latitude);
}

Planet makePlanet(int width, int height) {
    const PlanetFields fields;
    Planet planet;
    planet.heightMap.components = 1;
    planet.colour.components = 3;
    for (Image* image : {&planet.heightMap, &planet.colour}) {
        image->width = width;
        image->height = height;
        image->pixels.assign(static_cast<size_t>(width) * height * image->components, 0);
    }
    forEachRow(height, [&](int row) {
        for (int column = 0; column < width; ++column) {
            float x, y, z;
            planetDirection(width, height, column, row, x, y, z);
            const Terrain terrain = terrainAt(fields, x, y, z);
            const size_t index = static_cast<size_t>(row) * width + column;
            planet.heightMap.pixels[index] = heightByte(terrain);
            const Colour colour = colourOf(terrain);
            planet.colour.pixels[index * 3] = toByte(colour.r);
            planet.colour.pixels[index * 3 + 1] = toByte(colour.g);
            planet.colour.pixels[index * 3 + 2] = toByte(colour.b);
        }
    });
    return planet;
}
