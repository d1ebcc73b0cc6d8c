/*
 * Opens capturing sessions on the generated assets, reads their screenshots back as images, and
 * measures how far a region of one differs from a tile.
 */
#include "tests/tools/session_requests.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "tests/tools/tool_runs.h"

SessionRequest capturingRequest(int width, int height, const TempDir& out) {
    SessionRequest request;
    request.dataFolder = generatedData();
    request.width = width;
    request.height = height;
    request.captures = SessionCaptures::Taken;
    request.scratchFolderIn = out.path();
    return request;
}

Image screenshotOf(ToolSession& session, const TempDir& out, const std::string& name) {
    std::string error;
    const std::string path = out.path() + "/" + name;
    // ADD_FAILURE lets the test go on, so the caller must cope with an empty image.
    if (!session.renderScreenshot(path, error)) {
        ADD_FAILURE() << error;
        return Image();
    }
    Image picture = readBmp(path);
    swapRedBlue(picture);
    return picture;
}

int largestChannelDifference(const Image& picture, int x0, int y0, const Image& tile) {
    const auto at = [](const Image& image, int x, int y, int c) {
        // Three bytes a pixel, no bounds check: tile must lie wholly inside picture. At width 4,
        // pixel (1, 2) starts at (2 * 4 + 1) * 3 = 27.
        return int(image.pixels[(static_cast<size_t>(y) * image.width + x) * 3 + c]);
    };
    int worst = 0;
    for (int y = 0; y < tile.height; ++y) {
        for (int x = 0; x < tile.width; ++x) {
            for (int c = 0; c < 3; ++c) {
                worst =
                    std::max(worst, std::abs(at(picture, x0 + x, y0 + y, c) - at(tile, x, y, c)));
            }
        }
    }
    return worst;
}
