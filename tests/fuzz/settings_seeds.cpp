// Seeds for the settings fuzz target: the file as users write it, with comments, blanks,
// carriage returns and odd values.

#include <string>

#include "tests/fuzz/seed_writer.h"

namespace {
std::vector<uint8_t> text(const std::string& s) {
    return {s.begin(), s.end()};
}
}  // namespace

int main(int argc, char** argv) {
    return writeSeeds(
        argc, argv,
        {
            {"typical.txt", text("width = 1024\nheight = 768\ncolorbit = 32\n"
                                 "fullscreen = no   // windowed\nlanguage = 1\n")},
            {"crlf.txt", text("Width=640\r\nHEIGHT=480\r\nfullscreen=Maybe\r\n")},
            {"odd.txt", text("width=-5\nheight=99999999999\n= =\n//only a comment\nlanguage=7\n"
                             "colorbit\n")},
            {"long-line.txt", text("width=" + std::string(150, '9') + "\n")},
        });
}
