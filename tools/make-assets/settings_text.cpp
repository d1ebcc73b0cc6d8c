#include "tools/make-assets/settings_text.h"

std::string defaultSettingsText() {
    // The reader drops everything from the first slash on, and blanks anywhere, so the
    // comments may follow the values on the same line.
    return "// Lumivale settings: one key = value per line; a slash starts a comment.\n"
           "width = 800        // window width, or the full-screen horizontal resolution\n"
           "height = 600       // window height, or the full-screen vertical resolution\n"
           "colorbit = 24      // colour bits of the pixel format and the full-screen mode\n"
           "fullscreen = m     // y: full screen, n: window, m: ask at start-up\n"
           "language = 0       // 0: English, 1: Slovak (Ctrl+L switches at run time)\n";
}
