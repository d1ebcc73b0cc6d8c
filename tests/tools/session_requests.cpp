#include "tests/tools/session_requests.h"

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
