#pragma once
// One per-pixel phase timed with both renderers: the fixed-function frame and the shader
// twin's frame (seconds).

#include "tools/lumivale-bench/statistics.h"

struct TwinPhaseFigures {
    bool showModel = false;
    int mode = 0;
    int phase = 0;
    Summary fixedFrame;
    Summary twinFrame;
};
