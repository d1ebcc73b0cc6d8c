#include "scene/twin/twin_terms.h"

#include <algorithm>

TwinTerm twinTermOf(int mode, int phase) {
    using T = TwinTerm;
    static const std::vector<TwinTerm> mode2 = {T::NormalMap, T::LightVector, T::Diffuse,
                                                T::DiffuseBase};
    static const std::vector<TwinTerm> mode3 = {T::NormalMap,
                                                T::LightVector,
                                                T::Diffuse,
                                                T::AmbientInterpolate,
                                                T::AmbientInterpolateBase,
                                                T::DiffusePlusAmbient,
                                                T::DiffuseBasePlusAmbient};
    static const std::vector<TwinTerm> mode4 = {T::NormalMap, T::HalfVector, T::Specular,
                                                T::ScaledSpecular, T::ScaledSpecularAmbient};
    static const std::vector<TwinTerm> mode5 = {T::DiffuseBase, T::SpecularDiffuse, T::FullSum};
    const std::vector<TwinTerm>& terms = mode <= 2   ? mode2
                                         : mode == 3 ? mode3
                                         : mode == 4 ? mode4
                                                     : mode5;
    const int index = std::clamp(phase, 1, static_cast<int>(terms.size())) - 1;
    return terms[static_cast<size_t>(index)];
}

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
        default:
            return {"SPECULAR", "DIFFUSE_BASE", "AMBIENT_BASE"};
    }
}

float twinSpecularScale(TwinTerm term, float specular) {
    return term == TwinTerm::Specular ? 1.0f : specular;
}
