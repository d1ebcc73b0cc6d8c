#pragma once
// The demo's F12 screenshot against what lumivale-render writes for the same state: the tool
// run to its end, the two files compared the way the real-window tests compare them.

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

// The whole file; empty when it cannot be read.
std::vector<uint8_t> fileBytes(const std::string& path);

// lumivale-render on the built data with --out out/name and the given arguments; the bytes
// it wrote. A status other than 0 is a test failure, with the tool's output.
std::vector<uint8_t> renderedByTool(const TempDir& out, const std::string& name,
                                    const std::vector<std::string>& arguments);

// Two BMP files of one picture: the headers exactly, the pixels within 1 per channel (the
// window's context and the headless one may round a blend differently).
void expectSamePicture(const std::vector<uint8_t>& demo, const std::vector<uint8_t>& tool,
                       const std::string& what);
