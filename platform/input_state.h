#pragma once
// The input table: 1 while a key (or mouse button, or a wheel notch not yet consumed) is held,
// indexed by virtual-key code. Readers that act once per press clear the entry themselves.

#include <cstdint>

// Keys released before a frame has looked at a press that came since the last one. The table
// keeps such a key down until one frame has seen it, so a tap quicker than a frame still
// counts, once; and the keys let go after the tap's press wait with it, so that the frame sees
// the tap as a chord with what was held at its press (the Ctrl of a quick Ctrl+L, let go just
// after the L).
struct TapTracker {
    bool unseenPress = false;
    uint8_t releaseAfterFrame[256] = {};
};

struct InputState {
    uint8_t keys[256] = {};
    TapTracker taps;
};
