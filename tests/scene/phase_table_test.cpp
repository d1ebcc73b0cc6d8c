// The phase table walked phase by phase, in both views: every phase has its texts in both
// languages, a recipe whatever the driver offers, a twin term where the shader twin draws it, and
// a pass count the drawing keeps. The passes are counted by the scene's geometry counter, which
// the sphere meshes feed as they are drawn and the model's passes feed with the draws they made
// of its objects: a recipe that draws more or less than the table says fails here.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "scene/fixes/fix_choice.h"
#include "scene/phase_table.h"
#include "scene/phase_texts.h"
#include "scene/status_text.h"
#include "tests/scene/scene_fixture.h"

namespace {

std::string where(View view, const PhaseEntry& entry) {
    return std::string(view == View::Model ? "model" : "globe") + " mode " +
           std::to_string(entry.mode) + " phase " + std::to_string(entry.phase);
}

std::string joined(const std::vector<TextItem>& items) {
    std::string text;
    for (const TextItem& item : items) {
        text += item.text;
    }
    return text;
}

TEST(PhaseTableTest, ModesAndPhasesAreNumberedInTheOrderTheKeysStepThrough) {
    const std::vector<ModeEntry>& table = phaseTable();
    ASSERT_EQ(table.size(), 5u);
    for (size_t m = 0; m < table.size(); ++m) {
        EXPECT_EQ(table[m].mode, static_cast<int>(m + 1));
        EXPECT_EQ(phaseCount(table[m].mode), static_cast<int>(table[m].phases.size()));
        for (size_t p = 0; p < table[m].phases.size(); ++p) {
            EXPECT_EQ(table[m].phases[p].mode, table[m].mode);
            EXPECT_EQ(table[m].phases[p].phase, static_cast<int>(p + 1));
        }
    }
    // What the frame does with a state outside the table.
    EXPECT_EQ(&modeEntry(7), &table.back());
    EXPECT_EQ(&phaseEntry(2, 9), &table[1].phases.back());
}

TEST(PhaseTableTest, EveryPhaseHasItsTextsARecipeAndATwinTerm) {
    // The least the demo runs on: two units and none of the extensions it can do without.
    GlCaps least;
    least.maxTextureUnits = 2;
    GlCaps more = least;
    more.maxTextureUnits = 8;
    more.hasSeparateSpecularColor = true;
    for (const ModeEntry& mode : phaseTable()) {
        for (const PhaseEntry& entry : mode.phases) {
            for (View view : {View::Globe, View::Model}) {
                SCOPED_TRACE(where(view, entry));
                DemoState state;
                state.showModel = view == View::Model;
                state.mode = entry.mode;
                state.phase = entry.phase;
                const std::vector<Recipe>& forms = view == View::Model ? entry.model : entry.globe;
                ASSERT_FALSE(forms.empty());
                EXPECT_TRUE(needsMet(forms.back().needs, least)) << "the last form needs nothing";
                for (const Recipe& form : forms) {
                    EXPECT_FALSE(form.passes.empty());
                    EXPECT_EQ(blendOf(form.passes.front().pass), Blend::Replace)
                        << "the first pass draws over the cleared picture";
                    EXPECT_GE(passCount(form, state), 1);
                }
                for (const GlCaps* caps : {&least, &more}) {
                    const Recipe& recipe = recipeFor(entry, view, *caps);
                    EXPECT_TRUE(needsMet(recipe.needs, *caps));
                    for (Language language : {Language::English, Language::Slovak}) {
                        EXPECT_FALSE(headerLine(language, state).empty());
                        const std::string row2 = hasParameterLine(state)
                                                     ? joined(parameterLine(language, state))
                                                     : phaseLine(language, state, recipe);
                        EXPECT_FALSE(row2.empty());
                    }
                }
                // Mode 1 is the fixed-function reference in both renderers.
                EXPECT_EQ(entry.twin.has_value(), entry.mode != 1);
            }
        }
    }
}

// The phases that read L or H have, ahead of their forms, a cube-map form of each: the same
// passes, one unit more for the cube map, and GL_ARB_texture_cube_map. The forms as specified
// state what their passes take.
TEST(PhaseTableTest, EveryPhaseThatReadsAVectorHasACubeMapFormOfEachForm) {
    for (const ModeEntry& mode : phaseTable()) {
        for (const PhaseEntry& entry : mode.phases) {
            for (View view : {View::Globe, View::Model}) {
                SCOPED_TRACE(where(view, entry));
                const std::vector<Recipe>& forms = view == View::Model ? entry.model : entry.globe;
                std::vector<const Recipe*> specified;
                std::vector<const Recipe*> cube;
                for (const Recipe& form : forms) {
                    (form.vectors == Vectors::CubeMap ? cube : specified).push_back(&form);
                    EXPECT_EQ(form.needs.cubeMap, form.vectors == Vectors::CubeMap);
                }
                ASSERT_FALSE(specified.empty());
                bool reads = false;
                for (const Recipe* form : specified) {
                    int units = 0;
                    for (const RecipePass& step : form->passes) {
                        units = std::max(units, unitsOf(step.pass, Vectors::VertexColours));
                        reads = reads || readsVectors(step.pass);
                    }
                    EXPECT_GE(form->needs.textureUnits, units);
                }
                // Mode 1 and the normal-map phases read no vector.
                EXPECT_EQ(reads, entry.twin && entry.twin != TwinTerm::NormalMap);
                ASSERT_EQ(cube.size(), reads ? specified.size() : 0u);
                for (size_t i = 0; i < cube.size(); ++i) {
                    EXPECT_EQ(cube[i], &forms[i]) << "the cube-map forms come first";
                    const Recipe& form = *cube[i];
                    const Recipe& standsFor = *specified[i];
                    ASSERT_EQ(form.passes.size(), standsFor.passes.size());
                    int units = 2;
                    for (size_t p = 0; p < form.passes.size(); ++p) {
                        EXPECT_EQ(form.passes[p].pass, standsFor.passes[p].pass);
                        EXPECT_EQ(form.passes[p].offset, standsFor.passes[p].offset);
                        units = std::max(units, unitsOf(form.passes[p].pass, Vectors::CubeMap));
                    }
                    EXPECT_EQ(form.needs.textureUnits, units);
                    EXPECT_EQ(form.phaseText, standsFor.phaseText);
                    EXPECT_EQ(form.notice, standsFor.notice);
                }
            }
        }
    }
}

// Which form the fixes get: the cube map's only with a fix on and cube maps there, and on two
// units only where its form fits them. These are the phases that stay as specified there.
TEST(PhaseTableTest, TheFixesDrawTheCubeMapFormWhereItFits) {
    GlCaps eight;
    eight.maxTextureUnits = 8;
    eight.hasCubeMap = true;
    GlCaps two = eight;
    two.maxTextureUnits = 2;
    GlCaps noCube = eight;
    noCube.hasCubeMap = false;
    GlCaps three = eight;
    three.maxTextureUnits = 3;
    // On two units: N.L, the vectors and the specular powers fit; every phase with the base
    // texture or the ambient term on a unit of its own does not.
    const std::vector<std::string> fitTwo = {"2.2", "2.3", "3.2", "3.3",
                                             "4.2", "4.3", "4.4", "4.5"};
    for (const ModeEntry& mode : phaseTable()) {
        for (const PhaseEntry& entry : mode.phases) {
            for (View view : {View::Globe, View::Model}) {
                SCOPED_TRACE(where(view, entry));
                const bool reads =
                    recipeFor(entry, view, eight, FixChoice::CubeMap).vectors == Vectors::CubeMap;
                EXPECT_EQ(reads, entry.twin && entry.twin != TwinTerm::NormalMap);
                for (const GlCaps* caps : {&eight, &two, &noCube, &three}) {
                    EXPECT_EQ(recipeFor(entry, view, *caps).vectors, Vectors::VertexColours);
                    EXPECT_EQ(&recipeFor(entry, view, *caps, FixChoice::CubeMapAndLevels),
                              &recipeFor(entry, view, *caps, FixChoice::CubeMap));
                }
                EXPECT_EQ(recipeFor(entry, view, noCube, FixChoice::CubeMap).vectors,
                          Vectors::VertexColours);
                const std::string name =
                    std::to_string(entry.mode) + "." + std::to_string(entry.phase);
                const bool fits = std::find(fitTwo.begin(), fitTwo.end(), name) != fitTwo.end();
                EXPECT_EQ(
                    recipeFor(entry, view, two, FixChoice::CubeMap).vectors == Vectors::CubeMap,
                    reads && fits);
                EXPECT_EQ(&recipeFor(entry, view, two, FixChoice::CubeMap) ==
                              &recipeFor(entry, view, two),
                          !(reads && fits));
            }
        }
    }
    // The globe's 3.5 with the base texture on a third unit takes four with the cube map; on
    // three it takes the cube map's two-pass form, which says so.
    const PhaseEntry& ambientBase = phaseEntry(3, 5);
    EXPECT_EQ(recipeFor(ambientBase, View::Globe, eight, FixChoice::CubeMap).passes.size(), 1u);
    const Recipe& onThree = recipeFor(ambientBase, View::Globe, three, FixChoice::CubeMap);
    EXPECT_EQ(onThree.vectors, Vectors::CubeMap);
    EXPECT_EQ(onThree.passes.size(), 2u);
    EXPECT_NE(onThree.phaseText, nullptr);
}

class PhaseTableFrames : public SceneTest {
  protected:
    // The geometry the frame of the phase sent.
    long framePasses(const PhaseEntry& entry) {
        demoState.mode = entry.mode;
        demoState.phase = entry.phase;
        const long before = scene->geometryPasses;
        scene->renderFrame();
        return scene->geometryPasses - before;
    }
};

TEST_F(PhaseTableFrames, EveryPhaseSendsTheGeometryItsPassCountSays) {
    ASSERT_TRUE(buildScene());
    const GlCaps offered = caps;
    ASSERT_GT(offered.maxTextureUnits, 2) << "llvmpipe offers more than two units";
    GlCaps twoUnits = offered;
    twoUnits.maxTextureUnits = 2;
    twoUnits.hasSeparateSpecularColor = false;
    struct Parameters {
        int exponent;
        float specular;  // below and at full intensity, where the model's scaling pass goes
    };
    // All the driver's units with no fix, and the least driver with the fixes: the cube map
    // changes where the vectors come from, never how often they are sent.
    struct Driver {
        GlCaps caps;
        FixChoice fixes;
    };
    for (const Driver& driver :
         {Driver{offered, FixChoice::None}, Driver{twoUnits, FixChoice::CubeMapAndLevels}}) {
        caps = driver.caps;
        demoState.fixes.choice = driver.fixes;
        for (const Parameters& parameters : {Parameters{1, 0.5f}, Parameters{3, 1.0f}}) {
            demoState.specularExponent = parameters.exponent;
            demoState.specular = parameters.specular;
            for (View view : {View::Globe, View::Model}) {
                demoState.showModel = view == View::Model;
                for (const ModeEntry& mode : phaseTable()) {
                    for (const PhaseEntry& entry : mode.phases) {
                        SCOPED_TRACE(where(view, entry) + ", " +
                                     std::to_string(caps.maxTextureUnits) + " units, fixes " +
                                     fixName(driver.fixes) + ", exponent " +
                                     std::to_string(parameters.exponent) + ", specular " +
                                     std::to_string(parameters.specular));
                        const Recipe& recipe = recipeFor(entry, view, caps, demoState.fixes.choice);
                        EXPECT_EQ(framePasses(entry), passCount(recipe, demoState));
                    }
                }
            }
        }
    }
}

// The twin draws a phase with its term in a pass of its own, from its own arrays; a phase without
// one stays with the recipe. The difference draws both.
TEST_F(PhaseTableFrames, TheTwinDrawsEveryPhaseWithATermAndNoOther) {
    ASSERT_TRUE(buildScene());
    for (RendererChoice choice : {RendererChoice::Twin, RendererChoice::Difference}) {
        for (View view : {View::Globe, View::Model}) {
            demoState.showModel = view == View::Model;
            for (const ModeEntry& mode : phaseTable()) {
                for (const PhaseEntry& entry : mode.phases) {
                    SCOPED_TRACE(where(view, entry) +
                                 (choice == RendererChoice::Twin ? ", twin" : ", difference"));
                    demoState.rendering.choice = choice;
                    const long sent = framePasses(entry);
                    ASSERT_EQ(demoState.rendering.choice, choice) << "no twin was built";
                    const bool fixedDraws = choice == RendererChoice::Difference || !entry.twin;
                    EXPECT_EQ(sent,
                              fixedDraws ? passCount(recipeFor(entry, view, caps), demoState) : 0);
                }
            }
        }
    }
}

}  // namespace
