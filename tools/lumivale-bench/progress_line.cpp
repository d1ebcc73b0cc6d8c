/*
 * Formats progress steps and writes them to a stream, flushing after each so that a step is
 * visible while it runs. The style decides whether show() leaves the line open, and finish()
 * closes such a line.
 */
#include "tools/lumivale-bench/progress_line.h"

#include <unistd.h>

ProgressStyle progressStyleFor(int descriptor) {
    return isatty(descriptor) != 0 ? ProgressStyle::InPlace : ProgressStyle::Lines;
}

std::string progressText(ProgressStyle style, const std::string& what, int index, int total) {
    std::string text =
        "bench: [" + std::to_string(index) + "/" + std::to_string(total) + "] " + what;
    if (style == ProgressStyle::Lines) {
        return text + "\n";
    }
    // Padded, so that a shorter step covers the end of a longer one before it.
    constexpr size_t width = 60;
    // A text of 60 characters or more is neither padded nor cut.
    if (text.size() < width) {
        text.append(width - text.size(), ' ');
    }
    return "\r" + text;
}

void ProgressLine::show(const std::string& what, int index, int total) {
    std::fputs(progressText(style, what, index, total).c_str(), stream);
    std::fflush(stream);
    lineOpen = style == ProgressStyle::InPlace;
}

// Does nothing when no line is open, so a second call adds no blank line.
void ProgressLine::finish() {
    if (lineOpen) {
        std::fputs("\n", stream);
        std::fflush(stream);
        lineOpen = false;
    }
}
