#pragma once
// The tool session the tools' tests open on the built assets.

#include <string>

#include "image/image.h"
#include "tests/support/temp_dir.h"
#include "tools/common/tool_session.h"

// width x height on the generated data, its screenshots taken in a scratch folder inside out.
SessionRequest capturingRequest(int width, int height, const TempDir& out);

// The screenshot of the current session.demo(), RGB rows bottom-up; empty with a failure
// recorded.
Image screenshotOf(ToolSession& session, const TempDir& out, const std::string& name);

// The largest channel difference between tile and the part of picture (both 3 components, in
// the same row order) whose first pixel is at (x, y).
int largestChannelDifference(const Image& picture, int x, int y, const Image& tile);
