#pragma once
// The input table: 1 while a key (or mouse button, or a wheel notch not yet consumed) is held,
// indexed by virtual-key code. Readers that act once per press clear the entry themselves.

#include <cstdint>

struct InputState {
    uint8_t keys[256] = {};
};
