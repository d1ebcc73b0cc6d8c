#pragma once
// The tool session the tools' tests open on the built assets.

#include "tests/support/temp_dir.h"
#include "tools/common/tool_session.h"

// width x height on the generated data, its screenshots taken in a scratch folder inside out.
SessionRequest capturingRequest(int width, int height, const TempDir& out);
