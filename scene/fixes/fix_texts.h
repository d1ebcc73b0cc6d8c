#pragma once
// The fixes' texts: their name on the renderer's line and the one message U gives on a
// context without cube maps.

#include <string>

#include "platform/settings.h"
#include "scene/fixes/fix_choice.h"

// "fixes: cube map", "fixes: cube map + renormalised levels"; empty for none.
std::string fixLabel(FixChoice choice, Language language);

// Said once, at the first U, where GL_ARB_texture_cube_map is missing.
std::string cubeMapRefusal(Language language);
