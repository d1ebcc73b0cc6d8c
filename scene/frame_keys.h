#pragma once
// The key table as one frame reads it. The frame takes it once, at its start, when the window
// system's messages are in the table, taps quicker than a frame included (the table holds a
// tapped key down until a frame has seen it). Every key rule of the frame reads this snapshot;
// a rule that acts once per press clears the key here and in the table, so neither a later rule
// of the same frame nor the next frame sees that press again.

#include <cstdint>

#include "platform/input_state.h"

struct FrameKeys {
    InputState* table = nullptr;
    uint8_t held[256] = {};
};

FrameKeys snapshotKeys(InputState& table);

// True while the key is held: the while-held reading.
bool keyHeld(const FrameKeys& keys, int key);
// True when the key is held, and clears it: the once-per-press reading.
bool takeKey(FrameKeys& keys, int key);
