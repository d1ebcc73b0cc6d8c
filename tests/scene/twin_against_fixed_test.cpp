// The scene's fixed-function picture against its shader twin, phase by phase, at samples well
// inside the object: they differ by what the fixed recipes give up (8-bit vectors, vertex
// vectors interpolated without renormalising, powers built from 8-bit products), and by no more
// than the bound measured for each phase. A change to either renderer that moves a phase
// outside its bound fails here.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "scene/phase_table.h"
#include "tests/scene/scene_fixture.h"

namespace {

// The largest channel difference, in 1/255 steps, at the fixture's samples.
struct PhaseBound {
    int mode;
    int phase;
    int globe;
    int model;
};

// Measured on llvmpipe with the fixture's assets and the lights below, plus one step.
// clang-format off
const PhaseBound bounds[] = {
    // mode, phase, globe, model
    {2, 1, 2, 16},
    {2, 2, 6, 8},
    {2, 3, 13, 45},
    {2, 4, 11, 39},
    {3, 1, 2, 16},
    {3, 2, 6, 8},
    {3, 3, 13, 45},
    {3, 4, 10, 32},
    {3, 5, 8, 28},
    {3, 6, 1, 1},
    {3, 7, 11, 29},
    {4, 1, 2, 16},
    {4, 2, 7, 10},
    {4, 3, 34, 109},
    {4, 4, 24, 77},
    {4, 5, 25, 77},
    {5, 1, 11, 39},
    {5, 2, 30, 91},
    {5, 3, 27, 81},
};
// clang-format on

class TwinAgainstFixedTest : public SceneTest {
  protected:
    std::vector<uint8_t> renderWith(RendererChoice choice, int mode, int phase) {
        demoState.rendering.choice = choice;
        return render(mode, phase);
    }

    int largestDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        int largest = 0;
        for (const auto& p : samplePoints()) {
            const size_t i = (static_cast<size_t>(p[1]) * width + p[0]) * 3;
            for (size_t c = 0; c < 3; ++c) {
                largest = std::max(largest, std::abs(int(a[i + c]) - int(b[i + c])));
            }
        }
        return largest;
    }

    // Every phase the twin draws, as the phase table lists them; each must have its bound.
    void checkBounds(bool showModel) {
        demoState.showModel = showModel;
        demoState.globeLightPosition = Vector3(-1.2f, 3.9f, -4.2f);
        demoState.modelLightPosition = Vector3(1.5f, 4.0f, 12.0f);
        demoState.specularExponent = 3;
        demoState.ambient = 0.3f;
        demoState.specular = 0.7f;
        for (const ModeEntry& mode : phaseTable()) {
            for (const PhaseEntry& entry : mode.phases) {
                if (!entry.twin) {
                    continue;
                }
                SCOPED_TRACE("mode " + std::to_string(entry.mode) + " phase " +
                             std::to_string(entry.phase));
                const PhaseBound* bound = boundOf(entry.mode, entry.phase);
                ASSERT_NE(bound, nullptr) << "no bound measured for the phase";
                const std::vector<uint8_t> fixed =
                    renderWith(RendererChoice::Fixed, entry.mode, entry.phase);
                const std::vector<uint8_t> twin =
                    renderWith(RendererChoice::Twin, entry.mode, entry.phase);
                ASSERT_EQ(demoState.rendering.choice, RendererChoice::Twin) << "no twin was built";
                const int measured = largestDifference(fixed, twin);
                EXPECT_LE(measured, showModel ? bound->model : bound->globe);
            }
        }
    }

    static const PhaseBound* boundOf(int mode, int phase) {
        for (const PhaseBound& bound : bounds) {
            if (bound.mode == mode && bound.phase == phase) {
                return &bound;
            }
        }
        return nullptr;
    }
};

TEST_F(TwinAgainstFixedTest, GlobePhasesStayWithinTheirBounds) {
    ASSERT_TRUE(buildScene());
    checkBounds(false);
}

TEST_F(TwinAgainstFixedTest, ModelPhasesStayWithinTheirBounds) {
    ASSERT_TRUE(buildScene());
    checkBounds(true);
}

// The difference renderer shows |fixed - twin| x 8 of the very pictures the other two show,
// and with fixed function again the picture is the fixed one, byte for byte.
TEST_F(TwinAgainstFixedTest, DifferenceIsTheAmplifiedGapBetweenTheTwoPictures) {
    ASSERT_TRUE(buildScene());
    demoState.modelLightPosition = Vector3(1.5f, 4.0f, 12.0f);
    for (const auto& [mode, phase] : {std::pair<int, int>{2, 3}, {4, 3}, {5, 3}}) {
        SCOPED_TRACE("mode " + std::to_string(mode) + " phase " + std::to_string(phase));
        const std::vector<uint8_t> fixed = renderWith(RendererChoice::Fixed, mode, phase);
        const std::vector<uint8_t> twin = renderWith(RendererChoice::Twin, mode, phase);
        const std::vector<uint8_t> difference = renderWith(RendererChoice::Difference, mode, phase);
        int nonZero = 0;
        for (const auto& p : samplePoints()) {
            const size_t i = (static_cast<size_t>(p[1]) * width + p[0]) * 3;
            for (size_t c = 0; c < 3; ++c) {
                const int expected =
                    std::min(255, 8 * std::abs(int(fixed[i + c]) - int(twin[i + c])));
                EXPECT_NEAR(difference[i + c], expected, 1)
                    << "at (" << p[0] << ", " << p[1] << ")";
                nonZero += expected > 0 ? 1 : 0;
            }
        }
        EXPECT_GT(nonZero, 0) << "the two pictures should not agree everywhere";
        EXPECT_EQ(renderWith(RendererChoice::Fixed, mode, phase), fixed);
    }
}

}  // namespace
