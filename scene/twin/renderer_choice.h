#pragma once
// Which renderer draws the per-pixel phases: the fixed-function recipes (the default), the
// shader twin, or the difference of the two. Plain data that lives in the demo state, so an F1
// rebuild keeps it.

#include <string>

enum class RendererChoice { Fixed, Twin, Difference };

struct RendererState {
    RendererChoice choice = RendererChoice::Fixed;
    // The difference picture is |fixed - twin| times this; no key changes it.
    int differenceFactor = 8;
    // No GLSL 1.20, or a program that failed: the twin is not tried again.
    bool twinUnavailable = false;
    // The missing-GLSL message has been shown; it is shown once.
    bool refusalShown = false;
    // The difference view's line shows the two pictures' figures, taken a few times a second
    // (scene/twin/difference_figures.h); the bench turns them off to weigh what they cost.
    bool liveFigures = true;
};

// G's order: fixed, twin, difference, fixed.
RendererChoice nextRenderer(RendererChoice choice);

// "fixed", "twin", "difference": the names on the tools' command lines.
const char* rendererName(RendererChoice choice);
bool rendererFromName(const std::string& name, RendererChoice& choice);
