/*
 * Steps through the fix choices, tells which fixes a choice includes, and converts choices to and
 * from their command-line names.
 */
#include "scene/fixes/fix_choice.h"

namespace {
// fixFromName searches this list, so a choice left out of it could not be selected by name.
const FixChoice everyChoice[] = {FixChoice::None, FixChoice::CubeMap, FixChoice::CubeMapAndLevels};
}

FixChoice nextFix(FixChoice choice) {
    switch (choice) {
        case FixChoice::None:
            return FixChoice::CubeMap;
        case FixChoice::CubeMap:
            return FixChoice::CubeMapAndLevels;
        case FixChoice::CubeMapAndLevels:
        default:
            return FixChoice::None;
    }
}

// Both choices other than None include the cube map; the levels are never chosen alone.
bool usesCubeMap(FixChoice choice) {
    return choice != FixChoice::None;
}

bool usesRenormalisedLevels(FixChoice choice) {
    return choice == FixChoice::CubeMapAndLevels;
}

const char* fixName(FixChoice choice) {
    switch (choice) {
        case FixChoice::CubeMap:
            return "cube";
        case FixChoice::CubeMapAndLevels:
            return "cube+levels";
        case FixChoice::None:
        default:
            return "none";
    }
}

// The match is exact, case included, and choice keeps its old value when no name fits.
bool fixFromName(const std::string& name, FixChoice& choice) {
    for (FixChoice candidate : everyChoice) {
        if (name == fixName(candidate)) {
            choice = candidate;
            return true;
        }
    }
    return false;
}
