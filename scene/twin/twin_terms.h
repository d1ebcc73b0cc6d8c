#pragma once
// The terms the per-pixel phases show (the phase table gives each phase its term), and how the
// shader twin builds each: the defines that select its parts in surface.frag.glsl.

#include <vector>

enum class TwinTerm {
    NormalMap,               // N as a colour
    LightVector,             // L as a colour
    HalfVector,              // H as a colour
    Diffuse,                 // N.L
    DiffuseBase,             // N.L x base
    AmbientInterpolate,      // ambient + (1 - ambient) N.L
    AmbientInterpolateBase,  // (ambient + (1 - ambient) N.L) x base
    DiffusePlusAmbient,      // N.L + ambient
    DiffuseBasePlusAmbient,  // N.L x base + ambient x base
    Specular,                // (N.H)^n
    ScaledSpecular,          // (N.H)^n x specular
    ScaledSpecularAmbient,   // (N.H)^n x specular + ambient x base
    SpecularDiffuse,         // (N.H)^n x specular + N.L x base
    FullSum,                 // (N.H)^n x specular + N.L x base + ambient x base
};

constexpr int twinTermCount = static_cast<int>(TwinTerm::FullSum) + 1;

// The preprocessor names that select the term's parts in the surface fragment stage.
std::vector<const char*> twinTermDefines(TwinTerm term);

// The factor on (N.H)^n: the intensity where the phase scales the highlight, else 1.
float twinSpecularScale(TwinTerm term, float specular);
