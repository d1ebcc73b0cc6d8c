#pragma once
// The classic fixes of the fixed-function recipes, which U switches on one after the other: a
// normalisation cube map that gives the interpolated light and half vectors their unit length
// back per pixel, and normal-map mipmap levels scaled back to unit length. Plain data that
// lives in the demo state, so an F1 rebuild keeps it. With none chosen (the default) every
// recipe draws as it always has.

#include <string>

enum class FixChoice { None, CubeMap, CubeMapAndLevels };

struct FixState {
    FixChoice choice = FixChoice::None;
    // Without cube maps the fixes stay off; U says why once.
    bool refusalShown = false;
};

// U's order: none, cube map, cube map and renormalised levels, none.
FixChoice nextFix(FixChoice choice);
bool usesCubeMap(FixChoice choice);
bool usesRenormalisedLevels(FixChoice choice);

// "none", "cube", "cube+levels": the names on the tools' command lines.
const char* fixName(FixChoice choice);
bool fixFromName(const std::string& name, FixChoice& choice);
