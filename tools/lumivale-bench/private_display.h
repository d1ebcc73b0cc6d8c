#pragma once
// The X display the launched programs open their windows on: DISPLAY when it is set, else an
// Xvfb server of the bench's own on a free display number (package xvfb), stopped with the
// bench.

#include <string>

#include "tools/lumivale-bench/launched_program.h"

class BenchDisplay {
  public:
    BenchDisplay() = default;
    ~BenchDisplay();
    BenchDisplay(const BenchDisplay&) = delete;
    BenchDisplay& operator=(const BenchDisplay&) = delete;

    // DISPLAY as it is, or a new Xvfb screen of width x height x 24; false with the reason.
    bool open(int width, int height, std::string& error);
    // ":N"
    const std::string& name() const { return displayName; }
    // Whether the bench started the server itself.
    bool isPrivate() const { return started; }

  private:
    LaunchedProgram server;
    std::string displayName;
    bool started = false;
};
