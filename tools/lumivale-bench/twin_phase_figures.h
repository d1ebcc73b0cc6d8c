#pragma once
// One per-pixel phase timed with both renderers: the fixed-function frame and the shader
// twin's frame (seconds). A phase whose fixed recipe is one pass also has its floor: the twin's
// pass and the floor's pass (twin_floor.h), each timed alone in the same way.

#include "tools/lumivale-bench/statistics.h"

struct TwinPhaseFigures {
    bool showModel = false;
    int mode = 0;
    int phase = 0;
    Summary fixedFrame;
    Summary twinFrame;
    bool onePass = false;
    Summary twinPass;
    Summary floorPass;
};
