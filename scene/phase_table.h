#pragma once
// Every lighting mode and phase of both views in one table: the texts that name them, the keys
// that change their parameters, the fixed-function recipe as a list of named passes (with the
// texture units and extensions each form of it needs), and the term the shader twin draws.
// The recipes, the twin, the status lines, the tools and the tests all walk this table, so a
// phase is described once.

#include <optional>
#include <vector>

#include "gl/gl_caps.h"
#include "scene/demo_state.h"
#include "scene/fixes/fix_choice.h"
#include "scene/twin/twin_terms.h"

enum class View { Globe, Model };

View viewOf(const DemoState& state);

// The passes the fixed-function recipes are made of. Each sends the object's geometry once,
// except the specular powers, which send it once per step of the exponent (and the model's
// scaled power once more to scale it).
enum class Pass {
    // Mode 1: the object with its normals, lit by GL_LIGHT0.
    WireFrame,
    FlatShading,
    Smooth,            // Gouraud shading, untextured
    Textured,          // Gouraud shading times the base texture
    SeparateSpecular,  // Textured, with the highlight added after the texture
    // Per pixel, each drawn over the cleared picture.
    NormalMap,               // N as a colour
    LightVectors,            // L as a colour
    HalfVectors,             // H as a colour
    Diffuse,                 // N.L
    DiffuseBase,             // N.L x base
    AmbientInterpolate,      // ambient + (1 - ambient) N.L
    AmbientInterpolateBase,  // the same times base, on a third unit
    AmbientAdd,              // N.L + ambient
    SpecularPower,           // (N.H)^exponent
    ScaledSpecularPower,     // (N.H)^exponent x specular, the model's pass scaling its own
    // Onto what the passes before them drew.
    MultiplyBase,    // x base
    ScaleSpecular,   // x specular
    AddDiffuseBase,  // + N.L x base
    AddAmbientBase,  // + ambient x base
};

// How a pass meets the picture below it: it replaces it (the passes of mode 1 and the first
// pass of every recipe), or multiplies it, or adds to it.
enum class Blend { Replace, Multiply, Add };
Blend blendOf(Pass pass);

struct RecipePass {
    Pass pass;
    // The polygon offset that pulls the pass in front of the ones before it; 0: none.
    float offset = 0.0f;
};

// Where the combiners of a form find the vector to the light or the half vector.
enum class Vectors {
    // Encoded in the vertex colours, unit 0's GL_PREVIOUS_ARB: interpolated across each
    // triangle, so shorter than unit length inside it.
    VertexColours,
    // The fix: looked up per pixel in the normalisation cube map on unit 0 from the unencoded
    // vector in its texture coordinates, every other unit of the recipe one higher. The
    // combiners' arithmetic stays; only the source of L or H changes.
    CubeMap,
};

// Whether the pass reads L or H (its normal-map and base-texture passes do not).
bool readsVectors(Pass pass);
// The texture units the pass takes with its vectors from that source.
int unitsOf(Pass pass, Vectors vectors);

// What a form of a recipe needs beyond the demo's own requirements (two texture units, the
// combine and DOT3 texture environments).
struct Needs {
    int textureUnits = 2;
    bool separateSpecularColor = false;  // GL_EXT_separate_specular_color
    bool cubeMap = false;                // GL_ARB_texture_cube_map
};

bool needsMet(const Needs& needs, const GlCaps& caps);

struct Bilingual {
    const char* english;
    const char* slovak;
};

// A figure of the demo state shown inside a line of text.
enum class Figure { None, Dot3Strength, Ambient, SpecularExponent };

// A line in both languages: the text before the figure, the figure, the text after it.
struct LineText {
    Bilingual before;
    Figure figure = Figure::None;
    Bilingual after = {"", ""};
};

// One way of drawing a phase in one view.
struct Recipe {
    Needs needs;
    std::vector<RecipePass> passes;
    // The phase line when this form says how it is drawn (the two-pass forms); null: the phase's.
    const LineText* phaseText = nullptr;
    // Shown in red on row 3 while this form is drawn (it stands in for one the driver lacks).
    const Bilingual* notice = nullptr;
    Vectors vectors = Vectors::VertexColours;
};

// The keys M, N and B in a phase.
enum class ParameterKeys {
    None,               // they do nothing and stay recorded
    Division,           // the globe mesh, once per press
    Strength,           // the globe's normal map, while held, rebuilt every frame
    Ambient,            // while held
    Exponent,           // once per press
    SelectedParameter,  // what B selected (the parameter line shows which)
};

// The phases whose row 2 is the parameter line instead of a phase line.
struct ParameterLine {
    const char* formula = nullptr;  // null: no parameter line
    bool withAmbient = false;       // the ambient term is one of the parameters
};

struct PhaseEntry {
    int mode;
    int phase;
    LineText text;
    ParameterLine parameterLine;
    ParameterKeys keys;
    std::optional<TwinTerm> twin;  // none: fixed function in both renderers
    // The forms of each view's recipe, the preferred first; the last needs nothing more. The
    // phases that read L or H first have a cube-map form of each of their forms, for the fix:
    // one unit more than the form it stands for, plus the cube map. Where the units do not
    // reach that far, the form it stands for is drawn: the phase stays as specified.
    std::vector<Recipe> globe;
    std::vector<Recipe> model;
};

struct ModeEntry {
    int mode;
    LineText header;
    std::vector<PhaseEntry> phases;
};

// Modes 1 to 5 with their phases, in the order the space and digit keys step through them.
const std::vector<ModeEntry>& phaseTable();

// The mode's entry; any mode outside 1 to 4 draws as mode 5.
const ModeEntry& modeEntry(int mode);
int phaseCount(int mode);
// The phase's entry; a phase outside the mode's is taken as the nearest of its own.
const PhaseEntry& phaseEntry(int mode, int phase);
const PhaseEntry& phaseEntry(const DemoState& state);

// The first form of the view's recipe whose needs the capabilities meet, among the forms the
// fixes allow: the cube-map forms only while a fix is on.
const Recipe& recipeFor(const PhaseEntry& entry, View view, const GlCaps& caps,
                        FixChoice fixes = FixChoice::None);

// How many times the recipe sends the object's geometry with the state's parameters.
int passCount(const Recipe& recipe, const DemoState& state);
