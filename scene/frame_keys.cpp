/*
 * Copies the key table for one frame and clears a taken key in both places; the table must outlive
 * the copy, and key codes must stay within 0 to 255.
 */
#include "scene/frame_keys.h"

#include <algorithm>
#include <iterator>

FrameKeys snapshotKeys(InputState& table) {
    FrameKeys keys;
    keys.table = &table;
    std::copy(std::begin(table.keys), std::end(table.keys), keys.held);
    return keys;
}

bool keyHeld(const FrameKeys& keys, int key) {
    return keys.held[key] != 0;
}

bool takeKey(FrameKeys& keys, int key) {
    if (!keyHeld(keys, key)) {
        return false;
    }
    keys.held[key] = 0;
    keys.table->keys[key] = 0;
    return true;
}
