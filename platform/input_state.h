#pragma once
// The input table: 1 while a key (or mouse button, or a wheel notch not yet consumed) is held,
// indexed by virtual-key code. Readers that act once per press clear the entry themselves.

#include <cstdint>

// Keys pressed and released again before any frame looked at them. The table keeps such a key
// down until one frame has seen it, so a tap quicker than a frame still counts, once.
struct TapTracker {
    uint8_t pressedSinceFrame[256] = {};
    uint8_t releaseAfterFrame[256] = {};
};

struct InputState {
    uint8_t keys[256] = {};
    TapTracker taps;
};
