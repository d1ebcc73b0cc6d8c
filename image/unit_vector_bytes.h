#pragma once
// Unit vectors held in bytes, as normal maps and vertex colours hold them: each component v as
// (v + 1) * 127.5, so that DOT3's expansion 2 (b / 255) - 1 gives it back. The texels made here
// are rounded to the nearest byte, so each component is within half a step of the vector's.

#include <algorithm>
#include <cmath>
#include <cstdint>

inline float decodedComponent(uint8_t byte) {
    return static_cast<float>(byte) / 127.5f - 1.0f;
}

inline uint8_t encodedComponent(float component) {
    const float scaled = std::round((component + 1.0f) * 127.5f);
    return static_cast<uint8_t>(std::min(255.0f, std::max(0.0f, scaled)));
}
