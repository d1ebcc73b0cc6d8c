// Loses an image of its own and ends with status 0: under LeakSanitizer the exit status must
// say otherwise, and the report must name loseAnImage, whatever the build's suppressions hide.

#include <thread>

#include "image/image.h"

namespace {
void loseAnImage() {
    Image* image = new Image();
    image->width = 64;
    image->height = 64;
    image->components = 3;
    image->pixels.resize(64 * 64 * 3);
}
}  // namespace

int main() {
    // On a thread of its own: the leak check scans the stacks of the threads still running for
    // anything that looks like a pointer, and a stale copy of the address on this thread's
    // stack would keep the image reachable.
    std::thread losing(loseAnImage);
    losing.join();
    return 0;
}
