/*
 * Supplies the fixes' label and refusal message in the requested language, with the Slovak written
 * in unaccented ASCII.
 */
#include "scene/fixes/fix_texts.h"

std::string fixLabel(FixChoice choice, Language language) {
    const bool english = language == Language::English;
    switch (choice) {
        case FixChoice::CubeMap:
            return english ? "fixes: cube map" : "opravy: kockova mapa";
        case FixChoice::CubeMapAndLevels:
            return english ? "fixes: cube map + renormalised levels"
                           : "opravy: kockova mapa + renormalizovane urovne";
        // None and any unlisted value give an empty label, so a caller can append the result
        // without testing the choice first.
        case FixChoice::None:
        default:
            return "";
    }
}

std::string cubeMapRefusal(Language language) {
    return language == Language::English
               ? "The fixes need cube maps (GL_ARB_texture_cube_map), which this OpenGL lacks: "
                 "the recipes stay as they are."
               : "Opravy potrebuju kockove mapy (GL_ARB_texture_cube_map), ktore tento OpenGL "
                 "nema: recepty ostavaju, ako su.";
}
