#pragma once
// The bench's progress on standard error. On a terminal it is one line rewritten in place; in
// a log or a pipe every step is a plain line of its own, so no carriage returns pile up.

#include <cstdio>
#include <functional>
#include <string>

enum class ProgressStyle { InPlace, Lines };

// InPlace when the descriptor is a terminal.
ProgressStyle progressStyleFor(int descriptor);

// The text of one step, index of total (1-based): "bench: [3/71] globe mode 1 phase 3".
std::string progressText(ProgressStyle style, const std::string& what, int index, int total);

// Called before each step of a section with its place in the run (1-based) and the total.
using Progress = std::function<void(const std::string& what, int index, int total)>;

class ProgressLine {
  public:
    ProgressLine(ProgressStyle style, std::FILE* stream) : style(style), stream(stream) {}
    void show(const std::string& what, int index, int total);
    // Ends a line left open in place, so that what follows starts on a line of its own.
    void finish();
    Progress callback() {
        return [this](const std::string& what, int index, int total) { show(what, index, total); };
    }

  private:
    ProgressStyle style;
    std::FILE* stream;
    bool lineOpen = false;
};
