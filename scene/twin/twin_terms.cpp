/*
 * Turns a term into the two choices that shape how it is drawn: the preprocessor names that switch
 * its parts on, and the factor on its highlight. Specular and ScaledSpecular get the same names,
 * so twinSpecularScale alone tells those two apart.
 */
#include "scene/twin/twin_terms.h"

std::vector<const char*> twinTermDefines(TwinTerm term) {
    switch (term) {
        case TwinTerm::NormalMap:
            return {"SHOW_NORMAL"};
        case TwinTerm::LightVector:
            return {"SHOW_LIGHT"};
        case TwinTerm::HalfVector:
            return {"SHOW_HALF"};
        case TwinTerm::Diffuse:
            return {"DIFFUSE"};
        case TwinTerm::DiffuseBase:
            return {"DIFFUSE_BASE"};
        case TwinTerm::AmbientInterpolate:
            return {"AMBIENT_INTERPOLATE"};
        case TwinTerm::AmbientInterpolateBase:
            return {"AMBIENT_INTERPOLATE_BASE"};
        case TwinTerm::DiffusePlusAmbient:
            return {"DIFFUSE", "AMBIENT_CONSTANT"};
        case TwinTerm::DiffuseBasePlusAmbient:
            return {"DIFFUSE_BASE", "AMBIENT_BASE"};
        case TwinTerm::Specular:
        case TwinTerm::ScaledSpecular:
            return {"SPECULAR"};
        case TwinTerm::ScaledSpecularAmbient:
            return {"SPECULAR", "AMBIENT_BASE"};
        case TwinTerm::SpecularDiffuse:
            return {"SPECULAR", "DIFFUSE_BASE"};
        case TwinTerm::FullSum:
        // Shares FullSum's branch, so a value outside the enum still gets names and every path
        // returns.
        default:
            return {"SPECULAR", "DIFFUSE_BASE", "AMBIENT_BASE"};
    }
}

// With specular 0.5, Specular gives 1 and ScaledSpecular 0.5.
float twinSpecularScale(TwinTerm term, float specular) {
    return term == TwinTerm::Specular ? 1.0f : specular;
}
