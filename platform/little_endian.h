#pragma once
// Little-endian fields of the file formats (BMP, TGA, 3DS): reading from and writing to bytes,
// and appending to a growing buffer, whatever the byte order of the machine.

#include <cstdint>
#include <cstring>
#include <vector>

inline uint16_t readLe16(const uint8_t* bytes) {
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

inline uint32_t readLe32(const uint8_t* bytes) {
    return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 |
           uint32_t{bytes[3]} << 24;
}

// An IEEE single-precision value stored as its little-endian bit pattern.
inline float readLeFloat(const uint8_t* bytes) {
    const uint32_t bits = readLe32(bytes);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

inline void writeLe16(uint8_t* bytes, uint32_t value) {
    bytes[0] = static_cast<uint8_t>(value);
    bytes[1] = static_cast<uint8_t>(value >> 8);
}

inline void writeLe32(uint8_t* bytes, uint32_t value) {
    writeLe16(bytes, value);
    writeLe16(bytes + 2, value >> 16);
}

inline void appendLe16(std::vector<uint8_t>& bytes, uint32_t value) {
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
}

inline void appendLe32(std::vector<uint8_t>& bytes, uint32_t value) {
    appendLe16(bytes, value);
    appendLe16(bytes, value >> 16);
}
