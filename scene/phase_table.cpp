/*
 * Builds one constant table of the texts, parameter keys, twin terms and drawing recipes of every
 * mode and phase, and answers queries on it. buildTable first lists the forms as specified, then
 * puts cube-map forms ahead of them where a phase reads L or H. The order of a list is its
 * preference: recipeFor walks it from the front and takes the first form that the fixes and the
 * capabilities allow. The small pass classifiers, readsVectors and unitsOf, are used while the
 * table is being built, so they must not query the table themselves.
 */
#include "scene/phase_table.h"

#include <algorithm>
#include <utility>

#include "model_gl/model3ds.h"

namespace {

using K = ParameterKeys;
using P = Pass;
using T = TwinTerm;

// Both members share the one pointer, so the text has to outlive the table; the string literals
// passed here do.
Bilingual same(const char* text) {
    return {text, text};
}

// Leaves the figure at None and the text after it empty, so the line consists of these words
// alone.
LineText plain(const char* english, const char* slovak) {
    return {{english, slovak}};
}

// One form that needs nothing beyond the demo's requirements.
std::vector<Recipe> only(std::vector<RecipePass> passes) {
    Recipe recipe;
    recipe.passes = std::move(passes);
    return {recipe};
}

// A phase whose model recipe is left out draws the model with the globe's.
PhaseEntry entry(int mode, int phase, LineText text, ParameterKeys keys,
                 std::optional<TwinTerm> twin, std::vector<Recipe> globe,
                 std::vector<Recipe> model = {}, ParameterLine parameterLine = {}) {
    PhaseEntry result{mode, phase, text, parameterLine, keys, twin, std::move(globe), {}};
    // The globe parameter was moved from in the line above, so the fallback copies result.globe.
    // Reading the parameter here could give an empty list, and recipeFor calls back() on it.
    result.model = model.empty() ? result.globe : std::move(model);
    return result;
}

// Mode 3 phase 5 in two passes, the lit term first and the base texture multiplied in, says so.
const LineText twoPassText = {same("( (N.L)x(1-ambient) + ambient )xBASE - 2pass")};
// Recipes keep only a pointer to this notice, so it has to live as long as the table; a local of
// buildTable would leave that pointer dangling.
const Bilingual separateSpecularNotice = {
    "Extension GL_EXT_separate_specular_color unsupported !",
    "Rozsirenie GL_EXT_separate_specular_color nepodporovane !"};

// The cube-map form of a form: the same passes, their vectors looked up in the cube map on a
// unit of its own. The vectors shown take one unit either way; N.L and (N.H)^n two; N.L x base
// and the ambient terms three; the globe's one-pass 3.5 four. On two units, then, 2.4, 3.4 to
// 3.7 and mode 5 stay on the form as specified; on three the globe's 3.5 takes its two passes.
Recipe withCubeMap(const Recipe& form) {
    // The copy keeps the passes with their offsets, the phase text and the notice, so the two-pass
    // form of 3.5 still says 2pass when it reads the cube map.
    Recipe cube = form;
    cube.vectors = Vectors::CubeMap;
    cube.needs.cubeMap = true;
    // Passes are drawn one after another, so a form needs the units of its most demanding pass,
    // not their sum. For AmbientInterpolate followed by MultiplyBase that is the largest of the
    // form's own 2, then 3 and 1, which makes 3.
    for (const RecipePass& step : form.passes) {
        cube.needs.textureUnits =
            std::max(cube.needs.textureUnits, unitsOf(step.pass, Vectors::CubeMap));
    }
    return cube;
}

// One pass that reads L or H is enough: in 3.7, DiffuseBase qualifies the form although
// AddAmbientBase reads neither.
bool formReadsVectors(const Recipe& form) {
    return std::any_of(form.passes.begin(), form.passes.end(),
                       [](const RecipePass& step) { return readsVectors(step.pass); });
}

// The cube-map forms, ahead of the forms they stand for, of a phase that reads L or H.
void addCubeMapForms(std::vector<Recipe>& forms) {
    // Mode 1 and the normal-map phases leave here with their lists unchanged, as a cube map would
    // not alter their picture.
    if (!std::any_of(forms.begin(), forms.end(), formReadsVectors)) {
        return;
    }
    // Collected apart, because inserting into forms inside the loop would invalidate the iterators
    // it runs on.
    std::vector<Recipe> withCube;
    for (const Recipe& form : forms) {
        withCube.push_back(withCubeMap(form));
    }
    // The new forms keep their own order at the front. The globe's 3.5 becomes: cube map in one
    // pass (4 units), cube map in two passes (3), vertex colours in one pass (3), vertex colours
    // in two (2). The form with the least needs thus stays last, where recipeFor looks for its
    // fallback.
    forms.insert(forms.begin(), withCube.begin(), withCube.end());
}

// Modes and phases must be listed in ascending order from 1 without gaps: modeEntry and phaseEntry
// index by position and do not compare the numbers stored in the entries.
std::vector<ModeEntry> buildTable() {
    const std::nullopt_t fixedOnly = std::nullopt;
    // Without the extension the phase draws as phase 4 and says why.
    Recipe separate;
    separate.needs.separateSpecularColor = true;
    separate.passes = {{P::SeparateSpecular}};
    Recipe withoutSeparate;
    withoutSeparate.passes = {{P::Textured}};
    withoutSeparate.notice = &separateSpecularNotice;
    // The globe has the base texture on a third unit where there is one; the model's passes
    // set up unit 0 per object, so the base texture always takes a second pass.
    Recipe ambientBaseOnePass;
    ambientBaseOnePass.needs.textureUnits = 3;
    ambientBaseOnePass.passes = {{P::AmbientInterpolateBase}};
    Recipe ambientBaseTwoPasses;
    ambientBaseTwoPasses.passes = {{P::AmbientInterpolate}, {P::MultiplyBase}};
    ambientBaseTwoPasses.phaseText = &twoPassText;
    // A formula that is not null is also the switch that makes phaseLine return an empty string,
    // which is why the phases given one of these lines have an empty text of their own.
    const ParameterLine specularLine = {"(N.H)^", false};
    const ParameterLine specularAmbientLine = {"(N.H)^", true};
    const ParameterLine sumLine = {"(N.L)xBASE + (N.H)^", false};
    const ParameterLine sumAmbientLine = {"(N.L)xBASE + (N.H)^", true};
    // The globe's later passes are pulled in front by one step; the model's by one step more
    // with each pass, as its scaled power takes the first step for its own scaling.
    const std::vector<RecipePass> globeSpecular = {{P::SpecularPower}, {P::ScaleSpecular, -1.0f}};
    // Appends to a copy, so globeSpecular stays as it is for the next phase. For 4.5 the result is
    // the power, the scaling at -1 and the ambient base at -1.
    auto globeSpecularAnd = [&](std::vector<RecipePass> more) {
        std::vector<RecipePass> passes = globeSpecular;
        passes.insert(passes.end(), more.begin(), more.end());
        return only(passes);
    };

    std::vector<ModeEntry> table = {
        {1,
         plain("Basic texturing - setting division N and M",
               "Zakladne texturovanie  - nastavenie delenia N a M"),
         {
             entry(1, 1, plain("Wire frame", "Droteny model"), K::Division, fixedOnly,
                   only({{P::WireFrame}})),
             entry(1, 2, plain("Flat shading", "Flat(rovinne) tienovanie"), K::Division, fixedOnly,
                   only({{P::FlatShading}})),
             entry(1, 3, plain("Without texturing", "Bez textury"), K::Division, fixedOnly,
                   only({{P::Smooth}})),
             entry(1, 4, plain("With texturing", "S texturou"), K::Division, fixedOnly,
                   only({{P::Textured}})),
             entry(1, 5,
                   plain("With texturing + GL EXT separate specular color",
                         "S texturou + GL EXT separate specular color"),
                   K::Division, fixedOnly, {separate, withoutSeparate}),
         }},
        {2,
         {{"Diffuse, setting N and M, DOT3 strong = ", "Diffuse, nastavenie N a M, DOT3strong = "},
          Figure::Dot3Strength},
         {
             entry(2, 1, plain(" N - normal map", " N - normalova mapa"), K::Strength, T::NormalMap,
                   only({{P::NormalMap}})),
             entry(2, 2, plain("   L - vector to light", "   L - vektor svetla"), K::Strength,
                   T::LightVector, only({{P::LightVectors}})),
             entry(2, 3,
                   plain(" N.L - lighting per pixels without texture",
                         " N.L - osvetlenie po pixeloch bez textury"),
                   K::Strength, T::Diffuse, only({{P::Diffuse}})),
             entry(
                 2, 4,
                 plain("(N.L)xBASE - lighting with texture", "(N.L)xBASE - osvetlenie s texturou"),
                 K::Strength, T::DiffuseBase, only({{P::DiffuseBase}})),
         }},
        {3,
         {{"Diffuse + Ambient, setting Ambient M and N,  Ambient = ",
           "Diffuse + Ambient, nastavenie Ambient M a N, Ambient = "},
          Figure::Ambient},
         {
             entry(3, 1, plain("   N - normal map", "   N - normalova mapa"), K::Ambient,
                   T::NormalMap, only({{P::NormalMap}})),
             entry(3, 2, plain("     L - vector to light", "     L - vektor svetla"), K::Ambient,
                   T::LightVector, only({{P::LightVectors}})),
             entry(3, 3, {same("   N.L")}, K::Ambient, T::Diffuse, only({{P::Diffuse}})),
             entry(3, 4, {same("  (N.L)x(1-ambient) + ambient")}, K::Ambient, T::AmbientInterpolate,
                   only({{P::AmbientInterpolate}})),
             entry(3, 5, {same("( (N.L)x(1-ambient) + ambient )xBASE")}, K::Ambient,
                   T::AmbientInterpolateBase, {ambientBaseOnePass, ambientBaseTwoPasses},
                   {ambientBaseTwoPasses}),
             entry(3, 6, {same("   N.L       + ambient")}, K::Ambient, T::DiffusePlusAmbient,
                   only({{P::AmbientAdd}})),
             entry(3, 7, {same("  (N.L)xBASE + ambientxBASE - 2pass")}, K::Ambient,
                   T::DiffuseBasePlusAmbient, only({{P::DiffuseBase}, {P::AddAmbientBase}})),
         }},
        {4,
         plain("specular", "specular - zrkadlova zlozka"),
         {
             entry(4, 1, plain(" N - normal map", " N - normalova mapa"), K::None, T::NormalMap,
                   only({{P::NormalMap}})),
             entry(4, 2, {same("   H - HalfVector = Normalize(VertexToEyeVector+LightVector)")},
                   K::None, T::HalfVector, only({{P::HalfVectors}})),
             entry(4, 3,
                   {same("(N.H)^"),
                    Figure::SpecularExponent,
                    {" , setting exponent N and M", " , nastavenie exponentu N a M"}},
                   K::Exponent, T::Specular, only({{P::SpecularPower}})),
             entry(4, 4, {same("")}, K::SelectedParameter, T::ScaledSpecular, only(globeSpecular),
                   only({{P::ScaledSpecularPower}}), specularLine),
             entry(4, 5, {same("")}, K::SelectedParameter, T::ScaledSpecularAmbient,
                   globeSpecularAnd({{P::AddAmbientBase, -1.0f}}),
                   only({{P::ScaledSpecularPower}, {P::AddAmbientBase, -2.0f}}),
                   specularAmbientLine),
         }},
        {5,
         {same("diffuse + specular + ambient")},
         {
             entry(5, 1, {same("(N.L)xBASE")}, K::None, T::DiffuseBase, only({{P::DiffuseBase}})),
             entry(5, 2, {same("")}, K::SelectedParameter, T::SpecularDiffuse,
                   globeSpecularAnd({{P::AddDiffuseBase, -1.0f}}),
                   only({{P::ScaledSpecularPower}, {P::AddDiffuseBase, -2.0f}}), sumLine),
             entry(5, 3, {same("")}, K::SelectedParameter, T::FullSum,
                   globeSpecularAnd({{P::AddDiffuseBase, -1.0f}, {P::AddAmbientBase, -1.0f}}),
                   only({{P::ScaledSpecularPower},
                         {P::AddDiffuseBase, -2.0f},
                         {P::AddAmbientBase, -3.0f}}),
                   sumAmbientLine),
         }},
    };
    // Where no model recipe was given, entry has copied the globe's list. Running this once all
    // entries exist gives each list its cube-map forms exactly once; adding them to the globe's
    // before that copy would double the model's.
    for (ModeEntry& mode : table) {
        for (PhaseEntry& phase : mode.phases) {
            addCubeMapForms(phase.globe);
            addCubeMapForms(phase.model);
        }
    }
    return table;
}

}  // namespace

View viewOf(const DemoState& state) {
    return state.showModel ? View::Model : View::Globe;
}

// A pass not named here counts as Replace, so a new pass that builds on the picture below it has
// to be added to one of the groups.
Blend blendOf(Pass pass) {
    switch (pass) {
        case Pass::MultiplyBase:
        case Pass::ScaleSpecular:
            return Blend::Multiply;
        case Pass::AddDiffuseBase:
        case Pass::AddAmbientBase:
            return Blend::Add;
        default:
            return Blend::Replace;
    }
}

// Decides both whether a phase gets cube-map forms and whether unitsOf adds a unit for the cube
// map. A pass that reads L or H but is left out would have its needs counted one unit short.
bool readsVectors(Pass pass) {
    switch (pass) {
        case Pass::LightVectors:
        case Pass::HalfVectors:
        case Pass::Diffuse:
        case Pass::DiffuseBase:
        case Pass::AmbientInterpolate:
        case Pass::AmbientInterpolateBase:
        case Pass::AmbientAdd:
        case Pass::SpecularPower:
        case Pass::ScaledSpecularPower:
        case Pass::AddDiffuseBase:
            return true;
        default:
            return false;
    }
}

int unitsOf(Pass pass, Vectors vectors) {
    // One unit is the default for passes with a single texture, such as NormalMap or MultiplyBase.
    int units = 1;
    switch (pass) {
        case Pass::WireFrame:
        case Pass::FlatShading:
        case Pass::Smooth:
        case Pass::ScaleSpecular:
            units = 0;  // untextured
            break;
        case Pass::DiffuseBase:
        case Pass::AddDiffuseBase:
        case Pass::AmbientInterpolate:
        case Pass::AmbientAdd:
            units = 2;  // N.L, then the base texture or the ambient term
            break;
        case Pass::AmbientInterpolateBase:
            // N.L, the ambient term and the base texture, one unit each.
            units = 3;
            break;
        default:
            break;
    }
    // DiffuseBase goes from 2 units to 3 with the cube map and AmbientInterpolateBase from 3 to 4,
    // while MultiplyBase stays at 1 because it looks up no vector.
    return units + (vectors == Vectors::CubeMap && readsVectors(pass) ? 1 : 0);
}

// The units are a minimum, and an extension counts only if the form asks for it, so a driver that
// offers more never rules a form out.
bool needsMet(const Needs& needs, const GlCaps& caps) {
    return caps.maxTextureUnits >= needs.textureUnits &&
           (!needs.separateSpecularColor || caps.hasSeparateSpecularColor) &&
           (!needs.cubeMap || caps.hasCubeMap);
}

const std::vector<ModeEntry>& phaseTable() {
    // Built on the first call and constant from then on, so references to its entries and recipes
    // can be kept until the program exits.
    static const std::vector<ModeEntry> table = buildTable();
    return table;
}

const ModeEntry& modeEntry(int mode) {
    const std::vector<ModeEntry>& table = phaseTable();
    // The comparison is strict, so the last mode is reached through back() together with the
    // values out of range: 1 to 4 are indexed, while 5, 0 and 9 all give mode 5. The lower bound
    // keeps mode 0 from becoming a huge unsigned index.
    if (mode >= 1 && mode < static_cast<int>(table.size())) {
        return table[static_cast<size_t>(mode - 1)];
    }
    return table.back();
}

int phaseCount(int mode) {
    return static_cast<int>(modeEntry(mode).phases.size());
}

const PhaseEntry& phaseEntry(int mode, int phase) {
    const std::vector<PhaseEntry>& phases = modeEntry(mode).phases;
    // Phases count from 1 and the vector from 0. In mode 2, with four phases, phase 0 gives index
    // 0 and phase 9 gives index 3. A mode without phases would break the clamp, whose upper bound
    // must not lie below 1.
    const int index = std::clamp(phase, 1, static_cast<int>(phases.size())) - 1;
    return phases[static_cast<size_t>(index)];
}

const PhaseEntry& phaseEntry(const DemoState& state) {
    return phaseEntry(state.mode, state.phase);
}

const Recipe& recipeFor(const PhaseEntry& entry, View view, const GlCaps& caps, FixChoice fixes) {
    const std::vector<Recipe>& forms = view == View::Model ? entry.model : entry.globe;
    // With the cube-map fix on and three units, the globe's 3.5 fails on the first form, which
    // needs four, and takes the second, the cube map in two passes.
    for (const Recipe& form : forms) {
        const bool allowed = form.vectors == Vectors::VertexColours || usesCubeMap(fixes);
        if (allowed && needsMet(form.needs, caps)) {
            return form;
        }
    }
    // Reached when no form qualifies, for instance with fewer than two units. The last form is
    // returned without its needs being met, so callers get a recipe in any case, provided the list
    // is not empty.
    return forms.back();
}

int passCount(const Recipe& recipe, const DemoState& state) {
    // An exponent of zero or less still counts as one send.
    const int powers = std::max(1, state.specularExponent);
    int count = 0;
    for (const RecipePass& step : recipe.passes) {
        switch (step.pass) {
            case Pass::SpecularPower:
                count += powers;
                break;
            case Pass::ScaledSpecularPower:
                // The model's 5.3 with exponent 8 counts 8 + 1 for the scaling + 1 + 1 = 11, or 10
                // when specularPassScales says no. The globe's scaling is a pass of its own and is
                // counted below regardless.
                count += powers + (specularPassScales(state.specular) ? 1 : 0);
                break;
            default:
                count += 1;
                break;
        }
    }
    return count;
}
