// Every lighting mode and phase, drawn for real, against the combiner and blending arithmetic
// applied to the inputs the earlier phases show: the normal map (phase N), the encoded light or
// half vector (phase L or H) and the plain textures. Each phase is checked at the centre and,
// so that a term cannot hide behind a saturated sum, at every pixel of the object where none of
// the terms it computes from those inputs is near 0 or 1.

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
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
    Rgb base = {0, 0, 0};
    // Whether base is the colour texture under a pixel with this normal-map texel.
    std::function<bool(Rgb normal)> baseUnder = [](Rgb) { return true; };
};

// The terms a rule computes on its way, every channel of each: a pixel where one of them comes
// near 0 or 1 (where the combiners and the blending clamp) cannot tell a wrong term from a
// right one, so the unsaturated samples are the pixels where all of them stay inside.
class Terms {
  public:
    Rgb operator()(Rgb term) {
        for (float channel : {term.r, term.g, term.b}) {
            inside = inside && channel > margin && channel < 1.0f - margin;
        }
        return term;
    }
    bool unsaturated() const { return inside; }

  private:
    // 16 steps of 255 from either end: far more than the tolerances.
    static constexpr float margin = 16.0f / 255.0f;
    bool inside = true;
};

struct Expectation {
    const char* name;
    int mode;
    int phase;
    float tolerance;
    // Every term it computes goes through terms.
    std::function<Rgb(Rgb normal, Rgb light, Rgb half, Rgb base, const DemoState& state,
                      Terms& terms)>
        rule;
};

Rgb diffuse(Rgb n, Rgb l, Terms& t) {
    return t(dot3(l, n));
}

Rgb grey(float v) {
    return {v, v, v};
}

Rgb specularTerm(Rgb n, Rgb h, const DemoState& s, Terms& t) {
    return t(scale(t(multipliedPower(t(dot3(h, n)), s.specularExponent)), s.specular));
}

std::vector<Expectation> sharedExpectations() {
    return {
        {"mode 2 phase 3: N.L", 2, 3, tolerance,
         [](Rgb n, Rgb l, Rgb, Rgb, const DemoState&, Terms& t) { return diffuse(n, l, t); }},
        {"mode 2 phase 4: N.L x base", 2, 4, tolerance,
         [](Rgb n, Rgb l, Rgb, Rgb b, const DemoState&, Terms& t) {
             return t(modulate(diffuse(n, l, t), b));
         }},
        {"mode 3 phase 3: N.L", 3, 3, tolerance,
         [](Rgb n, Rgb l, Rgb, Rgb, const DemoState&, Terms& t) { return diffuse(n, l, t); }},
        {"mode 3 phase 4: ambient + N.L (1 - ambient)", 3, 4, tolerance,
         [](Rgb n, Rgb l, Rgb, Rgb, const DemoState& s, Terms& t) {
             return t(interpolate(grey(1), diffuse(n, l, t), s.ambient));
         }},
        {"mode 3 phase 5: (ambient + N.L (1 - ambient)) x base", 3, 5, tolerance,
         [](Rgb n, Rgb l, Rgb, Rgb b, const DemoState& s, Terms& t) {
             return t(modulate(t(interpolate(grey(1), diffuse(n, l, t), s.ambient)), b));
         }},
        {"mode 3 phase 6: N.L + ambient", 3, 6, tolerance,
         [](Rgb n, Rgb l, Rgb, Rgb, const DemoState& s, Terms& t) {
             return t(add(diffuse(n, l, t), grey(s.ambient)));
         }},
        {"mode 3 phase 7: N.L x base + ambient x base", 3, 7, tolerance,
         [](Rgb n, Rgb l, Rgb, Rgb b, const DemoState& s, Terms& t) {
             return t(add(t(modulate(diffuse(n, l, t), b)), t(scale(b, s.ambient))));
         }},
        {"mode 4 phase 3: (N.H)^n", 4, 3, powerTolerance,
         [](Rgb n, Rgb, Rgb h, Rgb, const DemoState& s, Terms& t) {
             return t(multipliedPower(t(dot3(h, n)), s.specularExponent));
         }},
        {"mode 4 phase 4: (N.H)^n x specular", 4, 4, powerTolerance,
         [](Rgb n, Rgb, Rgb h, Rgb, const DemoState& s, Terms& t) {
             return specularTerm(n, h, s, t);
         }},
        {"mode 4 phase 5: + ambient x base", 4, 5, powerTolerance,
         [](Rgb n, Rgb, Rgb h, Rgb b, const DemoState& s, Terms& t) {
             return t(add(specularTerm(n, h, s, t), t(scale(b, s.ambient))));
         }},
        {"mode 5 phase 1: N.L x base", 5, 1, tolerance,
         [](Rgb n, Rgb l, Rgb, Rgb b, const DemoState&, Terms& t) {
             return t(modulate(diffuse(n, l, t), b));
         }},
        {"mode 5 phase 2: specular + diffuse", 5, 2, powerTolerance,
         [](Rgb n, Rgb l, Rgb h, Rgb b, const DemoState& s, Terms& t) {
             return t(add(specularTerm(n, h, s, t), t(modulate(diffuse(n, l, t), b))));
         }},
        {"mode 5 phase 3: specular + diffuse + ambient", 5, 3, powerTolerance,
         [](Rgb n, Rgb l, Rgb h, Rgb b, const DemoState& s, Terms& t) {
             return t(add(t(add(specularTerm(n, h, s, t), t(modulate(diffuse(n, l, t), b)))),
                          t(scale(b, s.ambient))));
         }},
    };
}

const Expectation& expectationOf(int mode, int phase) {
    static const std::vector<Expectation> expectations = sharedExpectations();
    for (const Expectation& e : expectations) {
        if (e.mode == mode && e.phase == phase) {
            return e;
        }
    }
    ADD_FAILURE() << "no expectation for mode " << mode << " phase " << phase;
    return expectations.front();
}

class LightingPicturesTest : public SceneTest {
  protected:
    // The normal map, light vectors and half vectors as the phases that show them draw them.
    Inputs readInputs() {
        Inputs inputs;
        inputs.normals = render(2, 1);
        inputs.light = render(2, 2);
        inputs.half = render(4, 2);
        return inputs;
    }

    // The other modes show the same inputs (the texts aside, which the black glyphs hide).
    void expectTheSameInputsInEveryMode(const Inputs& inputs) {
        EXPECT_EQ(render(3, 1), inputs.normals);
        EXPECT_EQ(render(4, 1), inputs.normals);
        EXPECT_EQ(render(3, 2), inputs.light);
    }

    Rgb expectedAt(const Expectation& e, const Inputs& inputs, int x, int y, Terms& terms) {
        return e.rule(at(inputs.normals, x, y), at(inputs.light, x, y), at(inputs.half, x, y),
                      inputs.base, demoState, terms);
    }

    // Pixels of the object away from its outline: there and at their eight neighbours the
    // light-vector picture holds an encoded unit vector (the background's black, the texts'
    // white and the light marker's grey decode to far longer ones).
    bool onObject(const std::vector<uint8_t>& light, int x, int y) const {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const Rgb c = at(light, x + dx, y + dy);
                const Vector3 v(2 * c.r - 1, 2 * c.g - 1, 2 * c.b - 1);
                if (std::fabs(v.length() - 1.0f) > 0.15f) {
                    return false;
                }
            }
        }
        return true;
    }

    // The pixels of the object where unsaturated holds.
    std::vector<std::array<int, 2>> samplesWhere(
        const std::vector<uint8_t>& light, const std::function<bool(int x, int y)>& unsaturated) {
        std::vector<std::array<int, 2>> samples;
        for (int y = 1; y + 1 < height; ++y) {
            for (int x = 1; x + 1 < width; ++x) {
                if (onObject(light, x, y) && unsaturated(x, y)) {
                    samples.push_back({x, y});
                }
            }
        }
        return samples;
    }

    // Where none of the phase's terms saturates, over the colour texture it is given.
    std::vector<std::array<int, 2>> unsaturatedSamples(const Expectation& e, const Inputs& inputs) {
        return samplesWhere(inputs.light, [&](int x, int y) {
            Terms terms;
            expectedAt(e, inputs, x, y, terms);
            return terms.unsaturated() && inputs.baseUnder(at(inputs.normals, x, y));
        });
    }

    // The phase at every unsaturated sample; there must be some, or the phase would only be
    // checked where a sum has already reached white.
    void checkUnsaturated(const Expectation& e, const Inputs& inputs,
                          const std::vector<uint8_t>& picture) {
        const std::vector<std::array<int, 2>> samples = unsaturatedSamples(e, inputs);
        EXPECT_FALSE(samples.empty()) << "no pixel of the object leaves every term unsaturated";
        size_t wrong = 0;
        for (const auto& p : samples) {
            Terms terms;
            const ::testing::AssertionResult close = closeTo(
                at(picture, p[0], p[1]), expectedAt(e, inputs, p[0], p[1], terms), e.tolerance);
            if (!close && ++wrong <= 5) {
                ADD_FAILURE() << "unsaturated sample (" << p[0] << ", " << p[1]
                              << "): " << close.message();
            }
        }
        EXPECT_EQ(wrong, 0u) << "of " << samples.size() << " unsaturated samples";
    }

    void checkAll(const Inputs& inputs, const std::vector<Expectation>& expectations) {
        for (const Expectation& e : expectations) {
            SCOPED_TRACE(e.name);
            const std::vector<uint8_t> picture = render(e.mode, e.phase);
            for (const auto& p : samplePoints()) {
                Terms terms;
                EXPECT_TRUE(closeTo(at(picture, p[0], p[1]),
                                    expectedAt(e, inputs, p[0], p[1], terms), e.tolerance))
                    << "at (" << p[0] << ", " << p[1] << ")";
            }
            checkUnsaturated(e, inputs, picture);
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

    // The inputs of the view shown, with the fixture's colour texture: the globe's everywhere,
    // the model's on its plate, which has the ready normal map (the strip beside it has the
    // flat one and its own colour).
    Inputs inputsOfView() {
        Inputs inputs = readInputs();
        if (!demoState.showModel) {
            inputs.base = colourOf("data/Earth.jpg");
            return inputs;
        }
        inputs.base = colourOf("data/024model/plate.bmp");
        inputs.baseUnder = [](Rgb normal) {
            return closeTo(normal, Rgb{165 / 255.0f, 150 / 255.0f, 230 / 255.0f}, 2);
        };
        return inputs;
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
    const Inputs inputs = inputsOfView();
    expectTheSameInputsInEveryMode(inputs);
    expectObjectUnderSamples(inputs);
    checkAll(inputs, sharedExpectations());
}

TEST_F(LightingPicturesTest, ModelFollowsTheLightingMathInEveryPhase) {
    ASSERT_TRUE(buildScene());
    demoState.modelLightPosition = Vector3(1.5f, 4.0f, 12.0f);
    demoState.specularExponent = 2;
    // N.L lies between 0.72 and 0.87 on the plate: a small ambient and specular intensity keep
    // the sums below white over part of it.
    demoState.ambient = 0.2f;
    demoState.specular = 0.15f;
    const Inputs inputs = inputsOfView();
    expectTheSameInputsInEveryMode(inputs);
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

    // Where neither N.L nor the interpolation with the ambient saturates, too.
    std::vector<std::array<int, 2>> samples =
        unsaturatedSamples(expectationOf(3, 5), inputsOfView());
    EXPECT_FALSE(samples.empty());
    const std::vector<std::array<int, 2>> centre = samplePoints();
    samples.insert(samples.end(), centre.begin(), centre.end());

    caps.maxTextureUnits = 2;
    const long before = scene->geometryPasses;
    const std::vector<uint8_t> twoPass = render(3, 5);
    EXPECT_EQ(scene->geometryPasses - before, 2);
    EXPECT_TRUE(twoPassNoteShown(twoPass));
    for (const auto& p : samples) {
        EXPECT_TRUE(closeTo(at(twoPass, p[0], p[1]), at(onePass, p[0], p[1]), 2.0f))
            << "at (" << p[0] << ", " << p[1] << ")";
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
        // Also where N.L x base is far from 0 and 1, so that any specular or ambient left over
        // would show.
        std::vector<std::array<int, 2>> samples =
            unsaturatedSamples(expectationOf(5, 1), inputsOfView());
        EXPECT_FALSE(samples.empty());
        const std::vector<std::array<int, 2>> centre = samplePoints();
        samples.insert(samples.end(), centre.begin(), centre.end());
        const std::vector<uint8_t> diffuseOnly = render(5, 1);
        const std::vector<uint8_t> full = render(5, 3);
        for (const auto& p : samples) {
            EXPECT_TRUE(closeTo(at(full, p[0], p[1]), at(diffuseOnly, p[0], p[1]), 1.0f))
                << "at (" << p[0] << ", " << p[1] << ")";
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

    // At the centre the lighting is near white; where it and the textured colour are well
    // inside 0 to 1, the texture must still multiply it.
    const std::vector<std::array<int, 2>> samples = samplesWhere(render(2, 2), [&](int x, int y) {
        Terms terms;
        terms(modulate(terms(at(smooth, x, y)), base));
        return terms.unsaturated();
    });
    EXPECT_FALSE(samples.empty());
    for (const auto& p : samples) {
        const Rgb t = at(textured, p[0], p[1]);
        EXPECT_TRUE(closeTo(t, modulate(at(smooth, p[0], p[1]), base), tolerance))
            << "at (" << p[0] << ", " << p[1] << ")";
        const Rgb s = at(separate, p[0], p[1]);
        EXPECT_GE(s.r * 255 + 1, t.r * 255) << "at (" << p[0] << ", " << p[1] << ")";
        EXPECT_GE(s.b * 255 + 1, t.b * 255) << "at (" << p[0] << ", " << p[1] << ")";
    }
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

    // Along the same diagonal the colours run from one corner's to the other's: the plate lies
    // at one depth, so they are interpolated evenly across the picture. The camera's 45 degree
    // picture is 2 x 10 x tan(22.5) units high at the plate.
    const std::vector<uint8_t> normals = render(2, 1);
    const std::vector<uint8_t> lights = render(2, 2);
    const std::vector<uint8_t> halves = render(4, 2);
    const float halfHeight = 10.0f * std::tan(22.5f * 3.14159265f / 180.0f);
    const float halfWidth = halfHeight * static_cast<float>(width) / static_cast<float>(height);
    for (float f : {0.1f, 0.3f, 0.7f, 0.9f}) {
        Vector3 point = lowerLeft * (1 - f);
        point += upperRight * f;
        const int px = static_cast<int>((point.x / halfWidth + 1) * width / 2);
        const int py = static_cast<int>(((point.y - 3.0f) / halfHeight + 1) * height / 2);
        SCOPED_TRACE("at (" + std::to_string(px) + ", " + std::to_string(py) + ")");
        EXPECT_TRUE(closeTo(at(normals, px, py), Rgb{165 / 255.0f, 150 / 255.0f, 230 / 255.0f}, 1));
        EXPECT_TRUE(closeTo(at(lights, px, py),
                            interpolate(encoded(light - upperRight), encoded(light - lowerLeft), f),
                            2));
        EXPECT_TRUE(closeTo(at(halves, px, py),
                            interpolate(encoded(half(upperRight)), encoded(half(lowerLeft)), f),
                            2));
    }
}

}  // namespace
