#pragma once
// The memory section: what a large picture costs the demo at its peak. A colour JPEG of
// side x side pixels is written into a scratch folder and lumivale-render draws with it, once
// as the globe texture and twice as a model's texture (as its own height map, and beside a
// bump map of the same size), each in a process of its own whose peak resident set the kernel
// reports when it ends. The same drawing with the folder's own pictures is the baseline.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/lumivale-bench/progress_line.h"

struct MemoryCase {
    std::string name;
    bool showModel = false;   // the view drawn
    bool withPicture = true;  // false: the view's baseline, the folder's own pictures
    long peakKilobytes = 0;   // the child's ru_maxrss
};

struct MemoryFigures {
    int side = 9000;
    uint64_t decodedBytes = 0;  // side x side x 3
    bool quick = false;
    std::vector<MemoryCase> cases;  // each view's baseline before its cases
};

struct MemoryRun {
    std::string dataFolder;  // as --data: empty for ./data, else the data/ beside the program
    bool quick = false;      // the globe texture alone
};

// Runs every case; false with a one-line reason (a child that fails names its last message).
bool measureMemory(const MemoryRun& run, MemoryFigures& figures, const Progress& progress,
                   std::string& error);
