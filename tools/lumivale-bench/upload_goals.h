#pragma once
// Goals of the texture uploads: a mipmapped upload, the normal-map regeneration and the scene's
// construction, each against the decodes and the level-0 stores they cannot do without.

#include <vector>

#include "tools/lumivale-bench/bench_figures.h"

class ToolSession;

// Needs the session's context and the load figures of the same run.
std::vector<Goal> measureUploadGoals(ToolSession& session, const LoadFigures& loads, int repeat);
