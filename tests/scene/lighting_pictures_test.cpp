// Every lighting mode and phase, drawn for real, against the combiner and blending arithmetic
// applied to the inputs the earlier phases show: the normal map (phase N), the encoded light or
// half vector (phase L or H) and the plain textures.

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <functional>

#include "gl/gl_caps.h"
#include "image/image.h"
#include "tests/scene/scene_fixture.h"

namespace {

constexpr float tolerance = 4.0f;
// Powers amplify the rounding of their inputs.
constexpr float powerTolerance = 7.0f;

struct Inputs {
    std::vector<uint8_t> normals;  // the normal map as drawn
    std::vector<uint8_t> light;    // the encoded light vectors
    std::vector<uint8_t> half;     // the encoded half vectors
    Rgb base;
};

struct Expectation {
    const char* name;
    int mode;
    int phase;
    float tolerance;
    std::function<Rgb(Rgb normal, Rgb light, Rgb half, Rgb base, const DemoState& state)> rule;
};

Rgb diffuse(Rgb n, Rgb l) {
    return dot3(l, n);
}

Rgb specularTerm(Rgb n, Rgb h, const DemoState& s) {
    return scale(multipliedPower(dot3(h, n), s.specularExponent), s.specular);
}

std::vector<Expectation> sharedExpectations() {
    return {
        {"mode 2 phase 3: N.L", 2, 3, tolerance,
         [](Rgb n, Rgb l, Rgb, Rgb, const DemoState&) { return diffuse(n, l); }},
        {"mode 2 phase 4: N.L x base", 2, 4, tolerance,
         [](Rgb n, Rgb l, Rgb, Rgb b, const DemoState&) { return modulate(diffuse(n, l), b); }},
        {"mode 3 phase 3: N.L", 3, 3, tolerance,
         [](Rgb n, Rgb l, Rgb, Rgb, const DemoState&) { return diffuse(n, l); }},
        {"mode 3 phase 4: ambient + N.L (1 - ambient)", 3, 4, tolerance,
         [](Rgb n, Rgb l, Rgb, Rgb, const DemoState& s) {
             return interpolate(Rgb{1, 1, 1}, diffuse(n, l), s.ambient);
         }},
        {"mode 3 phase 5: (ambient + N.L (1 - ambient)) x base", 3, 5, tolerance,
         [](Rgb n, Rgb l, Rgb, Rgb b, const DemoState& s) {
             return modulate(interpolate(Rgb{1, 1, 1}, diffuse(n, l), s.ambient), b);
         }},
        {"mode 3 phase 6: N.L + ambient", 3, 6, tolerance,
         [](Rgb n, Rgb l, Rgb, Rgb, const DemoState& s) {
             return add(diffuse(n, l), Rgb{s.ambient, s.ambient, s.ambient});
         }},
        {"mode 3 phase 7: N.L x base + ambient x base", 3, 7, tolerance,
         [](Rgb n, Rgb l, Rgb, Rgb b, const DemoState& s) {
             return add(modulate(diffuse(n, l), b), scale(b, s.ambient));
         }},
        {"mode 4 phase 3: (N.H)^n", 4, 3, powerTolerance,
         [](Rgb n, Rgb, Rgb h, Rgb, const DemoState& s) {
             return multipliedPower(dot3(h, n), s.specularExponent);
         }},
        {"mode 4 phase 4: (N.H)^n x specular", 4, 4, powerTolerance,
         [](Rgb n, Rgb, Rgb h, Rgb, const DemoState& s) { return specularTerm(n, h, s); }},
        {"mode 4 phase 5: + ambient x base", 4, 5, powerTolerance,
         [](Rgb n, Rgb, Rgb h, Rgb b, const DemoState& s) {
             return add(specularTerm(n, h, s), scale(b, s.ambient));
         }},
        {"mode 5 phase 1: N.L x base", 5, 1, tolerance,
         [](Rgb n, Rgb l, Rgb, Rgb b, const DemoState&) { return modulate(diffuse(n, l), b); }},
        {"mode 5 phase 2: specular + diffuse", 5, 2, powerTolerance,
         [](Rgb n, Rgb l, Rgb h, Rgb b, const DemoState& s) {
             return add(specularTerm(n, h, s), modulate(diffuse(n, l), b));
         }},
        {"mode 5 phase 3: specular + diffuse + ambient", 5, 3, powerTolerance,
         [](Rgb n, Rgb l, Rgb h, Rgb b, const DemoState& s) {
             return add(add(specularTerm(n, h, s), modulate(diffuse(n, l), b)),
                        scale(b, s.ambient));
         }},
    };
}

class LightingPicturesTest : public SceneTest {
  protected:
    // The normal map, light vectors and half vectors as the phases that show them draw them.
    Inputs readInputs() {
        Inputs inputs;
        inputs.normals = render(2, 1);
        inputs.light = render(2, 2);
        inputs.half = render(4, 2);
        EXPECT_EQ(render(3, 1), inputs.normals);
        EXPECT_EQ(render(4, 1), inputs.normals);
        EXPECT_EQ(render(3, 2), inputs.light);
        return inputs;
    }

    void checkAll(const Inputs& inputs, const std::vector<Expectation>& expectations) {
        for (const Expectation& e : expectations) {
            SCOPED_TRACE(e.name);
            const std::vector<uint8_t> picture = render(e.mode, e.phase);
            for (const auto& p : samplePoints()) {
                const Rgb expected =
                    e.rule(at(inputs.normals, p[0], p[1]), at(inputs.light, p[0], p[1]),
                           at(inputs.half, p[0], p[1]), inputs.base, demoState);
                EXPECT_TRUE(closeTo(at(picture, p[0], p[1]), expected, e.tolerance))
                    << "at (" << p[0] << ", " << p[1] << ")";
            }
        }
    }

    Rgb colourOf(const std::string& file) {
        const Image image = readImageFile(file);
        EXPECT_FALSE(image.empty()) << file;
        if (image.empty()) {
            return {0, 0, 0};
        }
        const int r = image.bgrOrder ? 2 : 0;
        return {image.pixels[r] / 255.0f, image.pixels[1] / 255.0f, image.pixels[2 - r] / 255.0f};
    }

    // Every sample point lies on the object: the light-vector picture is never black there.
    void expectObjectUnderSamples(const Inputs& inputs) {
        for (const auto& p : samplePoints()) {
            const Rgb l = at(inputs.light, p[0], p[1]);
            ASSERT_GT(l.r + l.g + l.b, 0.3f) << "(" << p[0] << ", " << p[1] << ") misses";
        }
    }
};

TEST_F(LightingPicturesTest, GlobeFollowsTheLightingMathInEveryPhase) {
    ASSERT_TRUE(buildScene());
    demoState.showModel = false;
    // Behind the globe camera's eye, so the marker stays out of the picture.
    demoState.globeLightPosition = Vector3(-1.2f, 3.9f, -4.2f);
    demoState.specularExponent = 3;
    demoState.ambient = 0.3f;
    demoState.specular = 0.7f;
    Inputs inputs = readInputs();
    inputs.base = colourOf("data/Earth.jpg");
    expectObjectUnderSamples(inputs);
    checkAll(inputs, sharedExpectations());
}

TEST_F(LightingPicturesTest, ModelFollowsTheLightingMathInEveryPhase) {
    ASSERT_TRUE(buildScene());
    demoState.modelLightPosition = Vector3(1.5f, 4.0f, 12.0f);
    demoState.specularExponent = 2;
    Inputs inputs = readInputs();
    inputs.base = colourOf("data/024model/plate.bmp");
    expectObjectUnderSamples(inputs);
    checkAll(inputs, sharedExpectations());
}

TEST_F(LightingPicturesTest, TwoUnitFormOfModeThreePhaseFiveMatchesTheOnePassForm) {
    SceneAssets assets;
    assets.whiteGlyphs = true;  // every glyph cell of the texts lights up; the samples lie below
    ASSERT_TRUE(buildScene(assets));
    demoState.showModel = false;
    demoState.globeLightPosition = Vector3(-1.2f, 3.9f, -4.2f);
    ASSERT_GT(caps.maxTextureUnits, 2) << "llvmpipe offers more than two units";
    // Row 2 from column 13: the phase line; " - 2pass" takes columns 49 to 56.
    auto twoPassNoteShown = [&](const std::vector<uint8_t>& picture) {
        const int x = (11 * 53 + 5) * width / 800;
        const int y = (584 - 16 * 2 + 8) * height / 600;
        return at(picture, x, y).g > 0.8f;
    };
    const std::vector<uint8_t> onePass = render(3, 5);
    EXPECT_FALSE(twoPassNoteShown(onePass));
    const long onePassCount = scene->geometryPasses;
    render(3, 5);
    EXPECT_EQ(scene->geometryPasses - onePassCount, 1);

    caps.maxTextureUnits = 2;
    const long before = scene->geometryPasses;
    const std::vector<uint8_t> twoPass = render(3, 5);
    EXPECT_EQ(scene->geometryPasses - before, 2);
    EXPECT_TRUE(twoPassNoteShown(twoPass));
    for (const auto& p : samplePoints()) {
        EXPECT_TRUE(closeTo(at(twoPass, p[0], p[1]), at(onePass, p[0], p[1]), 2.0f));
    }
}

TEST_F(LightingPicturesTest, NoSpecularAndNoAmbientLeaveThePlainDiffusePicture) {
    ASSERT_TRUE(buildScene());
    for (bool showModel : {true, false}) {
        SCOPED_TRACE(showModel ? "model" : "globe");
        demoState.showModel = showModel;
        demoState.globeLightPosition = Vector3(-1.2f, 3.9f, -4.2f);
        demoState.modelLightPosition = Vector3(1.5f, 4.0f, 12.0f);
        demoState.specular = 0.0f;
        demoState.ambient = 0.0f;
        const std::vector<uint8_t> diffuseOnly = render(5, 1);
        const std::vector<uint8_t> full = render(5, 3);
        for (const auto& p : samplePoints()) {
            EXPECT_TRUE(closeTo(at(full, p[0], p[1]), at(diffuseOnly, p[0], p[1]), 1.0f));
        }
    }
}

TEST_F(LightingPicturesTest, SpecularPassesGrowWithTheExponent) {
    ASSERT_TRUE(buildScene());
    demoState.showModel = false;
    for (int exponent : {1, 2, 5}) {
        demoState.specularExponent = exponent;
        const long before = scene->geometryPasses;
        render(4, 3);
        EXPECT_EQ(scene->geometryPasses - before, exponent);
        const long scaled = scene->geometryPasses;
        render(4, 4);
        EXPECT_EQ(scene->geometryPasses - scaled, exponent + 1);
    }
}

TEST_F(LightingPicturesTest, FixedFunctionPhasesOfModeOne) {
    ASSERT_TRUE(buildScene());
    demoState.showModel = false;
    demoState.globeLightPosition = Vector3(-1.2f, 3.9f, -4.2f);
    const Rgb base = colourOf("data/Earth.jpg");
    const std::vector<uint8_t> wire = render(1, 1);
    const std::vector<uint8_t> smooth = render(1, 3);
    const std::vector<uint8_t> textured = render(1, 4);
    const std::vector<uint8_t> separate = render(1, 5);
    int wirePixels = 0;
    for (const auto& p : samplePoints()) {
        const Rgb lit = at(smooth, p[0], p[1]);
        ASSERT_GT(lit.r, 0.1f);
        EXPECT_TRUE(closeTo(at(textured, p[0], p[1]), modulate(lit, base), tolerance));
        // Separate specular adds the highlight after the texture: never darker.
        const Rgb s = at(separate, p[0], p[1]);
        const Rgb t = at(textured, p[0], p[1]);
        EXPECT_GE(s.r * 255 + 1, t.r * 255);
        EXPECT_GE(s.b * 255 + 1, t.b * 255);
        const Rgb w = at(wire, p[0], p[1]);
        wirePixels += w.r + w.g + w.b > 0 ? 1 : 0;
    }
    EXPECT_LT(wirePixels, static_cast<int>(samplePoints().size()));
}

}  // namespace

namespace {

Rgb encoded(Vector3 v) {
    v.normalize();
    return {0.5f * v.x + 0.5f, 0.5f * v.y + 0.5f, 0.5f * v.z + 0.5f};
}

Rgb midpoint(Rgb a, Rgb b) {
    return interpolate(a, b, 0.5f);
}

TEST_F(LightingPicturesTest, ModelPhasesShowTheNormalMapAndTheVectorsOfTheirVertices) {
    ASSERT_TRUE(buildScene());
    const Vector3 light(1.5f, 4.0f, 12.0f);
    const Vector3 eye(0.0f, 3.0f, 10.0f);  // the model camera's start
    demoState.modelLightPosition = light;
    // The middle of the picture is the middle of the plate's diagonal from its lower-left
    // corner (-3, 0, 0) to its upper-right one (3, 6, 0); the plate faces the camera, so the
    // colour there is the mean of those corners' colours. Its tangent frame is the world's.
    const Vector3 lowerLeft(-3.0f, 0.0f, 0.0f);
    const Vector3 upperRight(3.0f, 6.0f, 0.0f);
    auto half = [&](Vector3 corner) {
        Vector3 h = light - corner;
        h += eye - corner;
        return h;
    };
    const int x = width / 2;
    const int y = height / 2;
    EXPECT_TRUE(closeTo(at(render(2, 1), x, y), Rgb{165 / 255.0f, 150 / 255.0f, 230 / 255.0f}, 1));
    EXPECT_TRUE(closeTo(at(render(2, 2), x, y),
                        midpoint(encoded(light - lowerLeft), encoded(light - upperRight)), 2));
    EXPECT_TRUE(closeTo(at(render(4, 2), x, y),
                        midpoint(encoded(half(lowerLeft)), encoded(half(upperRight))), 2));
}

}  // namespace
