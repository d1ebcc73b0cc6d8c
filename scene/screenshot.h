#pragma once
// F12: the picture of the back buffer as a 24-bit BMP, under the first free name of the series
// screen000.bmp to screen998.bmp in a folder (empty: the working directory).

#include <string>

// The first name of the series that nothing stands under (a link that leads nowhere takes its
// name too); screen998.bmp when all are taken (it is then overwritten).
std::string nextScreenshotName(const std::string& folder);
// Reads the lower-left width x height pixels of the read buffer and writes them under the next
// name. A capture that cannot be written leaves every file as it was, says why in one line on
// standard error (no dialog) and the demo goes on. Returns the file name written, or an empty
// string.
std::string captureScreenshot(const std::string& folder, int width, int height);

// The same capture without a word on standard error, for callers that say it in their own
// message: the name chosen (empty when the capture stopped before one was), and why nothing
// was written under it (empty when the file is there).
struct ScreenshotOutcome {
    std::string name;
    std::string failure;
};
ScreenshotOutcome writeScreenshot(const std::string& folder, int width, int height);
