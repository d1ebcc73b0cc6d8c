#pragma once
// Image figures: the image readers, the normal-map conversion and the whole normal-map load,
// each measured in the same run against a reference on the same files:
//   makeNormalMap of a 2048 x 1024 height map   against the plain libjpeg decode of that map
//   Texture::loadNormalMap (read to upload)     against the same decode
//   readBmp and readTga                         against stb_image on the same files

#include <string>
#include <vector>

#include "tools/lumivale-bench/bench_figures.h"
#include "tools/lumivale-bench/progress_line.h"

struct ImageTiming {
    std::string name;  // "libjpeg decode, grey", "readBmp, 24-bit", ...
    Summary time;
};

struct ImageFigures {
    int width = 2048;
    int height = 1024;
    int runs = 0;
    bool quick = false;
    std::vector<ImageTiming> timings;  // in the order they run within a round
};

// Writes the files into a temporary folder of its own, opens a headless context and times
// `runs` rounds after one warm-up round; false with the reason when it cannot.
bool measureImages(int runs, ImageFigures& figures, const Progress& progress, std::string& error);
