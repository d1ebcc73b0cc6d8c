// The shader twin drawn for real under known matrices, against the same floating-point lighting
// evaluated on the CPU at pixel centres: the CPU finds the triangle under each sample, takes the
// interpolated position and frame there, renormalises them and applies the phase's formula.

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "geometry/sphere.h"
#include "model_gl/model3ds.h"
#include "scene/phase_table.h"
#include "scene/twin/twin_renderer.h"
#include "tests/scene/scene_fixture.h"

namespace {

Vector3 normalized(Vector3 v) {
    v.normalize();
    return v;
}

Vector3 sum(Vector3 a, Vector3 b) {
    a += b;
    return a;
}

struct Corner {
    Vector3 position;
    Vector3 tangent;
    Vector3 binormal;
    Vector3 normal;
};
using Triangle = std::array<Corner, 3>;

// What the twin is given: texels of uniform textures, the light and the parameters.
struct Surface {
    Vector3 normal;  // the normal map's texel, decoded (not yet normalised)
    Rgb base;
    TwinLighting lighting;
};

Rgb grey(float v) {
    return {v, v, v};
}

Rgb clamped(Rgb c) {
    auto c01 = [](float v) { return std::min(1.0f, std::max(0.0f, v)); };
    return {c01(c.r), c01(c.g), c01(c.b)};
}

Rgb plus(Rgb a, Rgb b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}

Rgb times(Rgb a, float s) {
    return {a.r * s, a.g * s, a.b * s};
}

Rgb asColour(Vector3 v) {
    return {0.5f * v.x + 0.5f, 0.5f * v.y + 0.5f, 0.5f * v.z + 0.5f};
}

// The phase's formula at one surface point; written out per term, not taken from the twin.
Rgb expectedColour(TwinTerm term, const Corner& at, const Surface& s) {
    const Vector3 t = normalized(at.tangent);
    const Vector3 b = normalized(at.binormal);
    const Vector3 nrm = normalized(at.normal);
    auto local = [&](Vector3 w) { return normalized(Vector3(dot(w, t), dot(w, b), dot(w, nrm))); };
    const Vector3 toLight = s.lighting.lightPosition - at.position;
    const Vector3 l = local(toLight);
    const Vector3 h = local(sum(toLight, s.lighting.eyePosition - at.position));
    const Vector3 n = normalized(s.normal);
    const float nl = std::max(dot(n, l), 0.0f);
    const float a = s.lighting.ambient;
    const float power =
        std::pow(std::max(dot(n, h), 0.0f), static_cast<float>(s.lighting.specularExponent));
    const Rgb highlight = grey(power * s.lighting.specular);
    switch (term) {
        case TwinTerm::NormalMap:
            return asColour(n);
        case TwinTerm::LightVector:
            return asColour(l);
        case TwinTerm::HalfVector:
            return asColour(h);
        case TwinTerm::Diffuse:
            return grey(nl);
        case TwinTerm::DiffuseBase:
            return times(s.base, nl);
        case TwinTerm::AmbientInterpolate:
            return grey(a + (1 - a) * nl);
        case TwinTerm::AmbientInterpolateBase:
            return times(s.base, a + (1 - a) * nl);
        case TwinTerm::DiffusePlusAmbient:
            return clamped(grey(nl + a));
        case TwinTerm::DiffuseBasePlusAmbient:
            return clamped(times(s.base, nl + a));
        case TwinTerm::Specular:
            return clamped(grey(power));
        case TwinTerm::ScaledSpecular:
            return clamped(highlight);
        case TwinTerm::ScaledSpecularAmbient:
            return clamped(plus(highlight, times(s.base, a)));
        case TwinTerm::SpecularDiffuse:
            return clamped(plus(highlight, times(s.base, nl)));
        case TwinTerm::FullSum:
        default:
            return clamped(plus(highlight, times(s.base, nl + a)));
    }
}

// The front-most triangle under a window point, with the point's interpolated attributes. The
// projection is orthographic along -z, so screen-space barycentrics are the right weights.
// inside, when given, receives the point's least barycentric weight in that triangle and
// index the triangle's place in the list.
std::optional<Corner> surfaceAt(const std::vector<Triangle>& triangles, float x, float y,
                                const std::function<std::array<float, 2>(Vector3)>& toWindow,
                                float* inside = nullptr, size_t* index = nullptr) {
    std::optional<Corner> best;
    float bestDepth = -1e30f;
    size_t current = 0;
    for (const Triangle& tri : triangles) {
        const size_t place = current++;
        std::array<std::array<float, 2>, 3> w;
        for (int i = 0; i < 3; ++i) {
            w[i] = toWindow(tri[i].position);
        }
        const float area =
            (w[1][0] - w[0][0]) * (w[2][1] - w[0][1]) - (w[2][0] - w[0][0]) * (w[1][1] - w[0][1]);
        if (std::fabs(area) < 1e-9f) {
            continue;
        }
        const float b1 =
            ((x - w[0][0]) * (w[2][1] - w[0][1]) - (w[2][0] - w[0][0]) * (y - w[0][1])) / area;
        const float b2 =
            ((w[1][0] - w[0][0]) * (y - w[0][1]) - (x - w[0][0]) * (w[1][1] - w[0][1])) / area;
        const float b0 = 1 - b1 - b2;
        if (b0 < 0 || b1 < 0 || b2 < 0) {
            continue;
        }
        auto mix = [&](Vector3 Corner::*field) {
            return sum(sum(tri[0].*field * b0, tri[1].*field * b1), tri[2].*field * b2);
        };
        const Corner c{mix(&Corner::position), mix(&Corner::tangent), mix(&Corner::binormal),
                       mix(&Corner::normal)};
        if (c.position.z > bestDepth) {
            bestDepth = c.position.z;
            best = c;
            if (inside != nullptr) {
                *inside = std::min({b0, b1, b2});
            }
            if (index != nullptr) {
                *index = place;
            }
        }
    }
    return best;
}

GLuint uniformTexture(std::array<uint8_t, 3> rgb) {
    std::vector<uint8_t> texels;
    for (int i = 0; i < 16; ++i) {
        texels.insert(texels.end(), rgb.begin(), rgb.end());
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, 4, 4, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return name;
}

// The triangles of the objects the twin draws, each corner with its frame, in drawing order.
std::vector<Triangle> bumpTriangles(const Model3ds& model) {
    std::vector<Triangle> triangles;
    for (const ModelObject& object : model.objects) {
        if (!model.passesBumpFilter(object)) {
            continue;
        }
        for (const ModelFace& face : object.faces) {
            Triangle tri;
            for (int i = 0; i < 3; ++i) {
                const uint16_t v = face[i];
                tri[i] = {object.vertices[v], object.tangents[v], object.binormals[v],
                          object.normals[v]};
            }
            triangles.push_back(tri);
        }
    }
    return triangles;
}

// The same texel as a texture object's whole picture, for a model material.
void storeUniform(Texture& texture, std::array<uint8_t, 3> rgb, const GlCaps& caps) {
    Image picture;
    picture.components = 3;
    picture.width = 4;
    picture.height = 4;
    for (int i = 0; i < 16; ++i) {
        picture.pixels.insert(picture.pixels.end(), rgb.begin(), rgb.end());
    }
    RecordingReport report;
    ASSERT_TRUE(texture.store(
        std::move(picture), "uniform",
        TextureOptions{TextureWrap::Repeat, TextureFilter::Nearest, TextureCompression::Off}, caps,
        report));
}

Vector3 decoded(std::array<uint8_t, 3> rgb) {
    return Vector3(rgb[0] / 255.0f * 2 - 1, rgb[1] / 255.0f * 2 - 1, rgb[2] / 255.0f * 2 - 1);
}

const std::array<uint8_t, 3> normalTexel = {170, 105, 236};  // leaning to +x and -y
const std::array<uint8_t, 3> baseTexel = {200, 150, 90};

class TwinMathTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The twin binds its textures through the multitexture entry point of the caps.
        ASSERT_TRUE(probeCaps());
        // A log of a program that fails goes to standard error through the fixture's report.
        TwinBuild build = TwinRenderer::build(
            {headless, caps,
             reinterpret_cast<const char*>(glGetString(GL_SHADING_LANGUAGE_VERSION)), report});
        ASSERT_TRUE(build.renderer);
        twin = std::move(build.renderer);
        glClearColor(0, 0, 0, 0);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        surface.normal = decoded(normalTexel);
        surface.base = {baseTexel[0] / 255.0f, baseTexel[1] / 255.0f, baseTexel[2] / 255.0f};
        surface.lighting.ambient = 0.3f;
        surface.lighting.specular = 0.7f;
        surface.lighting.specularExponent = 4;
    }
    void TearDown() override {
        twin.reset();
        SceneTest::TearDown();
    }

    // An orthographic view of the box [left, right] x [bottom, top] along -z.
    void lookAtBox(float left, float right, float bottom, float top) {
        box = {left, right, bottom, top};
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(left, right, bottom, top, -20, 20);
        glMatrixMode(GL_MODELVIEW);
    }
    std::array<float, 2> toWindow(Vector3 p) const {
        return {(p.x - box[0]) / (box[1] - box[0]) * width,
                (p.y - box[2]) / (box[3] - box[2]) * height};
    }

    // The term of every per-pixel phase at the sample points against the CPU.
    void checkEveryPhase(const std::vector<Triangle>& triangles,
                         const std::function<void(TwinTerm)>& draw,
                         const std::vector<std::array<int, 2>>& samples) {
        for (const ModeEntry& mode : phaseTable()) {
            for (const PhaseEntry& phase : mode.phases) {
                if (!phase.twin) {
                    continue;
                }
                const TwinTerm term = *phase.twin;
                SCOPED_TRACE("mode " + std::to_string(phase.mode) + " phase " +
                             std::to_string(phase.phase));
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                draw(term);
                glFinish();
                const std::vector<uint8_t> picture = readRgb();
                for (const auto& p : samples) {
                    const std::optional<Corner> at =
                        surfaceAt(triangles, p[0] + 0.5f, p[1] + 0.5f,
                                  [&](Vector3 v) { return toWindow(v); });
                    ASSERT_TRUE(at) << "(" << p[0] << ", " << p[1] << ") misses the surface";
                    EXPECT_TRUE(closeTo(this->at(picture, p[0], p[1]),
                                        expectedColour(term, *at, surface), 2.0f))
                        << "at (" << p[0] << ", " << p[1] << ")";
                }
            }
        }
    }

    std::unique_ptr<TwinRenderer> twin;
    Surface surface;
    std::array<float, 4> box{};
};

TEST_F(TwinMathTest, GlobeTermsEqualTheFloatFormulaAtEverySample) {
    const int divisionN = 12;
    const int divisionM = 24;
    const GLuint normalMap = uniformTexture(normalTexel);
    const GLuint base = uniformTexture(baseTexel);
    surface.lighting.lightPosition = Vector3(1.2f, 1.6f, 2.5f);
    surface.lighting.eyePosition = Vector3(-0.4f, 0.3f, 4.0f);
    lookAtBox(-1.4f, 1.4f, -1.05f, 1.05f);

    // The sphere's strips as triangles, from the same arrays the twin draws.
    std::vector<Corner> strip;
    for (const TangentSphereVertex& v : sphereMesh(divisionN, divisionM).vertices) {
        strip.push_back({v.position, v.tangent, v.binormal, v.position});
    }
    std::vector<Triangle> triangles;
    const size_t perBand = 2 * (divisionM + 1);
    for (size_t start = 0; start < strip.size(); start += perBand) {
        for (size_t i = start; i + 2 < start + perBand; ++i) {
            triangles.push_back({strip[i], strip[i + 1], strip[i + 2]});
        }
    }
    // A grid over the disc's inner part, with the light's side and the highlight in it.
    std::vector<std::array<int, 2>> samples;
    for (int gy = -3; gy <= 3; ++gy) {
        for (int gx = -3; gx <= 3; ++gx) {
            samples.push_back({width / 2 + gx * 13, height / 2 + gy * 13});
        }
    }
    checkEveryPhase(
        triangles,
        [&](TwinTerm term) {
            twin->drawGlobe(term, {normalMap, base, divisionN, divisionM}, surface.lighting);
        },
        samples);
    glDeleteTextures(1, &normalMap);
    glDeleteTextures(1, &base);
}

TEST_F(TwinMathTest, ModelTermsEqualTheFloatFormulaAtEverySample) {
    ASSERT_TRUE(buildScene());
    RecordingReport modelReport;
    ModelOptions options;
    options.filter = TextureFilter::Nearest;
    Model3ds model("data/024model/model.3ds", options, caps, modelReport);
    ASSERT_FALSE(modelReport.failed());
    // The plate's own colour texture and normal map, given the texels of this test.
    const ModelObject& plate = model.objects.at(0);
    ASSERT_TRUE(model.passesBumpFilter(plate));
    const ModelMaterial& material = model.materials.at(plate.materialIndex);
    storeUniform(model.textures[material.textureIndex], baseTexel, caps);
    storeUniform(model.textures[material.bumpIndex], normalTexel, caps);
    surface.lighting.lightPosition = Vector3(1.5f, 4.0f, 3.0f);
    surface.lighting.eyePosition = Vector3(-1.0f, 2.0f, 5.0f);
    lookAtBox(-4.0f, 6.0f, -0.5f, 7.0f);

    std::vector<Triangle> triangles;
    for (const ModelFace& face : plate.faces) {
        Triangle tri;
        for (int i = 0; i < 3; ++i) {
            const uint16_t v = face[i];
            tri[i] = {plate.vertices[v], plate.tangents[v], plate.binormals[v], plate.normals[v]};
        }
        triangles.push_back(tri);
    }
    std::vector<std::array<int, 2>> samples;
    for (float x : {-2.6f, -1.0f, 0.3f, 1.7f, 2.6f}) {
        for (float y : {0.4f, 2.0f, 3.1f, 4.5f, 5.6f}) {
            const auto w = toWindow(Vector3(x, y, 0));
            samples.push_back({static_cast<int>(w[0]), static_cast<int>(w[1])});
        }
    }
    checkEveryPhase(
        triangles, [&](TwinTerm term) { twin->drawModel(term, model, surface.lighting); }, samples);
}

// The demo's own model, whose curved ornament has tangent frames that turn within a triangle
// and tangents that lean off the normal: there the frame must be renormalised per pixel, or
// the picture strays from the formula (by up to 15 steps once, with a frame left as
// interpolated). Every material gets the test's texels.
TEST_F(TwinMathTest, TheDemosCurvedOrnamentEqualsTheFloatFormula) {
    RecordingReport modelReport;
    ModelOptions options;
    options.filter = TextureFilter::Nearest;
    Model3ds model(std::string(LUMIVALE_BUILD_DIR) + "/data/024model/model.3ds", options, caps,
                   modelReport);
    ASSERT_FALSE(modelReport.failed());
    const ModelObject* ornament = nullptr;
    for (const ModelObject& object : model.objects) {
        if (object.name == "ornament") {
            ornament = &object;
        }
    }
    ASSERT_NE(ornament, nullptr) << "the generated model has its ornament";
    ASSERT_TRUE(model.passesBumpFilter(*ornament));
    for (const ModelMaterial& material : model.materials) {
        storeUniform(model.textures[material.textureIndex], baseTexel, caps);
        storeUniform(model.textures[material.bumpIndex], normalTexel, caps);
    }
    Vector3 low = ornament->vertices.front();
    Vector3 high = low;
    for (const Vector3& v : ornament->vertices) {
        low = Vector3(std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z));
        high = Vector3(std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z));
    }
    const Vector3 middle((low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2);
    surface.lighting.lightPosition = Vector3(middle.x + 1.0f, middle.y + 1.5f, high.z + 1.5f);
    surface.lighting.eyePosition = Vector3(middle.x - 0.5f, middle.y + 0.5f, high.z + 3.0f);
    // The ornament fills the picture, 4:3 like the viewport.
    const float halfWidth = std::max(high.x - low.x, (high.y - low.y) * 4 / 3) / 2;
    lookAtBox(middle.x - halfWidth, middle.x + halfWidth, middle.y - halfWidth * 3 / 4,
              middle.y + halfWidth * 3 / 4);

    // Points well inside the ornament's front-most triangles: an edge or another object would
    // leave it to the rasteriser which triangle a pixel takes.
    const std::vector<Triangle> triangles = bumpTriangles(model);
    size_t firstOfOrnament = 0;
    for (const ModelObject& object : model.objects) {
        if (&object == ornament) {
            break;
        }
        firstOfOrnament += model.passesBumpFilter(object) ? object.faces.size() : 0;
    }
    std::vector<std::array<int, 2>> samples;
    for (int y = 2; y < height; y += 5) {
        for (int x = 2; x < width; x += 5) {
            float inside = 0.0f;
            size_t index = 0;
            const auto hit = surfaceAt(
                triangles, x + 0.5f, y + 0.5f, [&](Vector3 v) { return toWindow(v); }, &inside,
                &index);
            if (hit && inside > 0.15f && index >= firstOfOrnament &&
                index < firstOfOrnament + ornament->faces.size()) {
                samples.push_back({x, y});
            }
        }
    }
    ASSERT_GE(samples.size(), 40u) << "enough of the ornament to look at";
    checkEveryPhase(
        triangles, [&](TwinTerm term) { twin->drawModel(term, model, surface.lighting); }, samples);
}

}  // namespace
