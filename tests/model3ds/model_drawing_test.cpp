#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "gl/combiners.h"
#include "gl/gl_caps.h"
#include "model_gl/model3ds.h"
#include "tests/model3ds/model_gl.h"

namespace {

// The colour texture and ready normal map of material STONE, and a plain material.
constexpr uint8_t stoneColor[3] = {255, 128, 64};
constexpr uint8_t stoneNormal[3] = {200, 127, 180};

class ModelDrawing : public ModelGlTest {
  protected:
    void SetUp() override {
        ModelGlTest::SetUp();
        writeSolidBmp("STONE.BMP", stoneColor[0], stoneColor[1], stoneColor[2]);
        writeSolidBmp("STONEdot3.bmp", stoneNormal[0], stoneNormal[1], stoneNormal[2]);
    }

    // Materials: 0 STONE (colour texture and normal map), 1 PLAIN (diffuse only).
    Model3ds& loadSquares(const std::vector<Object3ds>& objects,
                          BumpMaps bumpMaps = BumpMaps::Load) {
        File3ds file;
        Material3ds stone;
        stone.name = "STONE";
        stone.textureMap = TextureMap3ds{"STONE.BMP"};
        Material3ds plain;
        plain.name = "PLAIN";
        plain.diffuse = Color24{128, 255, 64};
        plain.selfIllumination = 100;
        file.materials = {stone, plain};
        file.objects = objects;
        Model3ds& m = load(file, bumpMaps);
        EXPECT_FALSE(report.failed());
        topView();
        return m;
    }

    void expectPixel(int x, int y, float r, float g, float b, float tolerance = 2.0f) {
        const auto pixel = readPixel(x, y);
        EXPECT_NEAR(pixel[0], r, tolerance) << "at " << x << ", " << y;
        EXPECT_NEAR(pixel[1], g, tolerance) << "at " << x << ", " << y;
        EXPECT_NEAR(pixel[2], b, tolerance) << "at " << x << ", " << y;
    }
};

// llvmpipe's DOT3_RGB on a vertex colour and a texel, in bytes.
float dot3(const float color[3], const uint8_t texel[3]) {
    float sum = 0;
    for (int c = 0; c < 3; ++c) {
        sum += (color[c] - 0.5f) * (texel[c] / 255.0f - 0.5f);
    }
    return 255.0f * std::clamp(4.0f * sum, 0.0f, 1.0f);
}

Vector3 encoded(Vector3 w) {
    w.normalize();
    return w * 0.5f + 0.5f;
}

GLint texEnv(GLenum name) {
    GLint value = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, name, &value);
    return value;
}

GLint integer(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

// What every bump pass leaves: unit 0 active, textured and modulating, the other units off.
void expectUnitsReset(const GlCaps& caps) {
    EXPECT_EQ(integer(GL_ACTIVE_TEXTURE_ARB), GL_TEXTURE0_ARB);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_EQ(texEnv(GL_TEXTURE_ENV_MODE), GL_COMBINE_ARB);
    EXPECT_EQ(texEnv(GL_COMBINE_RGB_ARB), GL_MODULATE);
    EXPECT_EQ(texEnv(GL_SOURCE0_RGB_ARB), GL_PREVIOUS_ARB);
    EXPECT_EQ(texEnv(GL_SOURCE1_RGB_ARB), GL_TEXTURE);
    EXPECT_EQ(texEnv(GL_OPERAND2_RGB_ARB), GL_SRC_ALPHA);
    for (int unit = 1; unit < caps.maxTextureUnits; ++unit) {
        caps.glActiveTextureARB(GL_TEXTURE0_ARB + unit);
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D)) << "unit " << unit;
    }
    caps.glActiveTextureARB(GL_TEXTURE0_ARB);
}

TEST_F(ModelDrawing, LightVectorsTravelInTangentSpaceColours) {
    const Model3ds& m = loadSquares({unitSquare("square", "STONE")});
    // Drawing positions of the corners of the faces (0, 1, 2) and (0, 2, 3), as fed.
    const Vector3 corner[4] = {{0, 0, 0}, {1, 0, 0}, {1, 0, -1}, {0, 0, -1}};
    const int order[6] = {0, 1, 2, 0, 2, 3};
    struct Case {
        Vector3 light;
        int corner;      // a corner with a known colour, or -1
        Vector3 colour;  // its colour
    };
    const Case cases[] = {
        {{0, 0, 0}, 0, {0.5f, 0.5f, 0.5f}},   // on the vertex
        {{1, 5, -1}, 2, {0.5f, 0.5f, 1.0f}},  // along its normal
        {{0.3f, 2.0f, 0.4f}, -1, {}},
    };
    for (const Case& c : cases) {
        const auto fed = feedback([&] { m.drawDiffusePass(c.light, DiffusePass::LightVectors); });
        ASSERT_EQ(fed.size(), 6u);
        for (size_t k = 0; k < 6; ++k) {
            const Vector3 v = corner[order[k]];
            const Vector3 w = c.light - v;
            // Tangent (1, 0, 0), binormal (0, 0, -1), normal (0, 1, 0).
            Vector3 expected = order[k] == c.corner ? c.colour : encoded(Vector3(w.x, -w.z, w.y));
            EXPECT_NEAR(fed[k].color[0], expected.x, 1e-3f) << k;
            EXPECT_NEAR(fed[k].color[1], expected.y, 1e-3f) << k;
            EXPECT_NEAR(fed[k].color[2], expected.z, 1e-3f) << k;
        }
        EXPECT_EQ(fed[2].texCoord[0], 1.0f);  // texture coordinates of corner 2
        EXPECT_EQ(fed[2].texCoord[1], 1.0f);
        // The current colour is left as drawing corner by corner leaves it: the last corner's.
        GLfloat current[4];
        glGetFloatv(GL_CURRENT_COLOR, current);
        for (int channel = 0; channel < 3; ++channel) {
            EXPECT_FLOAT_EQ(current[channel], fed[5].color[channel]) << channel;
        }
    }
}

TEST_F(ModelDrawing, DiffuseStagesShowNormalMapDotProductAndTexture) {
    const Model3ds& m = loadSquares({unitSquare("square", "STONE")});
    const Vector3 overhead(0.5f, 1000.0f, -0.5f);  // along the normal everywhere
    const float up[3] = {0.5f, 0.5f, 1.0f};
    const float nDotL = dot3(up, stoneNormal);
    struct Case {
        const char* name;
        DiffusePass pass;
        float r, g, b;
    };
    const Case cases[] = {
        {"normal map", DiffusePass::NormalMap, stoneNormal[0], stoneNormal[1], stoneNormal[2]},
        {"light vectors", DiffusePass::LightVectors, 127.5f, 127.5f, 255},
        {"N.L", DiffusePass::Diffuse, nDotL, nDotL, nDotL},
        {"N.L x base", DiffusePass::DiffuseBase, nDotL * stoneColor[0] / 255,
         nDotL * stoneColor[1] / 255, nDotL * stoneColor[2] / 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        glClear(GL_COLOR_BUFFER_BIT);
        EXPECT_EQ(m.drawDiffusePass(overhead, c.pass), 1) << "one draw of the one square";
        expectPixel(width / 2, height / 2, c.r, c.g, c.b);
        expectUnitsReset(caps);
    }
}

TEST_F(ModelDrawing, DiffuseStageOutsideTheTableUsesTheCallersCombiner) {
    const Model3ds& m = loadSquares({unitSquare("square", "STONE")});
    resetTextureUnits(caps);
    glDisable(GL_TEXTURE_2D);  // the caller's choice: colours only
    m.drawDiffusePass(Vector3(0.5f, 1000.0f, -0.5f), DiffusePass::CallerCombiners);
    expectPixel(width / 2, height / 2, 127.5f, 127.5f, 255);
}

// Textured objects need coordinates and a normal map; an object whose material has no texture
// is drawn with the flat normal map (0, 0, 1) instead.
TEST_F(ModelDrawing, BumpPassesDrawTexturedObjectsWithCoordinatesAndNormalMapAndPlainOnesFlat) {
    Object3ds noCoordinates = unitSquare("bare", "STONE", 0.5f, 0, 0.5f);
    noCoordinates.texCoords.clear();
    const Model3ds& m = loadSquares({unitSquare("eligible", "STONE", 0, 0, 0.5f), noCoordinates,
                                     unitSquare("plain", "PLAIN", 0, 0.5f, 0.5f)});
    EXPECT_EQ(m.drawDiffusePass(Vector3(0.5f, 1000.0f, -0.5f), DiffusePass::NormalMap), 1);
    EXPECT_EQ(m.drawSpecularPass(Vector3(0.5f, 1000.0f, -0.5f), Vector3(0, 1000, 0),
                                 SpecularPass::NormalMap, 1, 1.0f),
              1);
    expectPixel(width / 4, height / 4, stoneNormal[0], stoneNormal[1], stoneNormal[2]);
    expectPixel(3 * width / 4, height / 4, 0, 0, 0);
    expectPixel(width / 4, 3 * height / 4, 128, 128, 255);

    // Without normal maps no object is eligible, while draw still shows the textured one.
    Model3ds& flat = loadSquares({unitSquare("square", "STONE")}, BumpMaps::Skip);
    EXPECT_EQ(flat.materials[0].bumpIndex, -1);
    EXPECT_EQ(flat.drawDiffusePass(Vector3(0.5f, 1000.0f, -0.5f), DiffusePass::NormalMap), 0)
        << "nothing was sent";
    expectPixel(width / 2, height / 2, 0, 0, 0);
    glColor3f(1, 1, 1);
    flat.draw(ModelTexturing::OwnTextures, MaterialUse::Ignore);
    expectPixel(width / 2, height / 2, stoneColor[0], stoneColor[1], stoneColor[2]);
}

TEST_F(ModelDrawing, DrawModesTextureCoordinatesAndBindings) {
    // The plain square first, so that the current texture coordinate it shows is the caller's.
    const Model3ds& m = loadSquares(
        {unitSquare("plain", "PLAIN", 0.5f, 0, 0.5f), unitSquare("stone", "STONE", 0, 0, 0.5f)});
    const GLuint stoneTexture = m.textures[m.materials[0].textureIndex].name();

    // Own textures: the stone square textured with its own texture, the plain one untextured.
    glColor3f(1, 1, 1);
    glTexCoord2f(0.25f, 0.75f);
    glEnable(GL_TEXTURE_2D);
    auto fed = feedback([&] { m.draw(ModelTexturing::OwnTextures, MaterialUse::Ignore); });
    ASSERT_EQ(fed.size(), 12u);
    EXPECT_EQ(fed[0].texCoord[0], 0.25f);  // nothing sent for the plain square
    EXPECT_EQ(fed[8].texCoord[0], 1.0f);   // corner 2 of the stone square
    EXPECT_EQ(fed[8].texCoord[1], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    m.draw(ModelTexturing::OwnTextures, MaterialUse::Ignore);
    expectPixel(width / 4, height / 4, stoneColor[0], stoneColor[1], stoneColor[2]);
    expectPixel(3 * width / 4, height / 4, 255, 255, 255);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));  // the last object's state
    EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), static_cast<GLint>(stoneTexture));

    // Untextured: no texturing at all.
    glColor3f(0.2f, 0.4f, 0.6f);
    glClear(GL_COLOR_BUFFER_BIT);
    m.draw(ModelTexturing::Untextured, MaterialUse::Ignore);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    expectPixel(width / 4, height / 4, 51, 102, 153);

    // The caller's binding and enable state, coordinates sent where there are some.
    const Model3ds& stoneOnly = loadSquares({unitSquare("stone", "STONE")});
    GLuint callers = 0;
    glGenTextures(1, &callers);
    glBindTexture(GL_TEXTURE_2D, callers);
    glEnable(GL_TEXTURE_2D);
    glTexCoord2f(0.25f, 0.75f);
    fed = feedback([&] { stoneOnly.draw(ModelTexturing::CallerBinding, MaterialUse::Ignore); });
    ASSERT_EQ(fed.size(), 6u);
    EXPECT_EQ(fed[1].texCoord[0], 1.0f);
    EXPECT_EQ(fed[1].texCoord[1], 0.0f);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), static_cast<GLint>(callers));
    glDeleteTextures(1, &callers);
}

TEST_F(ModelDrawing, ObjectsThatCannotBeTexturedAreDrawnUntextured) {
    // Lists that disagree leave the texture flag set without a material.
    Object3ds astray = unitSquare("astray", "STONE", 0, 0, 0.5f);
    astray.faceMaterials.push_back({"GHOST", {0, 1}});
    Object3ds bare = unitSquare("bare", "STONE", 0.5f, 0, 0.5f);
    bare.texCoords.clear();
    const Model3ds& m = loadSquares({astray, bare, unitSquare("last", "STONE", 0, 0.5f, 0.5f)});
    ASSERT_EQ(m.objects[0].materialIndex, -1);
    ASSERT_TRUE(m.objects[0].hasTexture);
    glColor3f(1, 1, 1);
    m.draw(ModelTexturing::OwnTextures, MaterialUse::Ignore);
    expectPixel(width / 4, height / 4, 255, 255, 255);
    expectPixel(3 * width / 4, height / 4, 255, 255, 255);
    expectPixel(width / 4, 3 * height / 4, stoneColor[0], stoneColor[1], stoneColor[2]);

    // With the caller's binding, an object without coordinates switches texturing off
    // for itself and every object after it.
    glEnable(GL_TEXTURE_2D);
    glClear(GL_COLOR_BUFFER_BIT);
    m.draw(ModelTexturing::CallerBinding, MaterialUse::Ignore);
    expectPixel(width / 4, 3 * height / 4, 255, 255, 255);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));

    glClear(GL_COLOR_BUFFER_BIT);
    m.drawDiffusePass(Vector3(0.5f, 1000.0f, -0.5f), DiffusePass::NormalMap);
    expectPixel(width / 4, height / 4, 0, 0, 0);  // astray: not eligible
    expectPixel(width / 4, 3 * height / 4, stoneNormal[0], stoneNormal[1], stoneNormal[2]);
}

TEST_F(ModelDrawing, DrawLightsEveryCornerByItsVertexNormalOrEveryFaceByItsOwn) {
    // Two faces with file normals (0, 0, 1) and (1, 0, 0), drawing normals (0, 1, 0) and
    // (1, 0, 0), meeting at vertices 0 and 2, whose normal is their mean (0.7071, 0.7071, 0).
    File3ds file;
    Object3ds bent;
    bent.name = "bent";
    bent.vertices = {{0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, 0.5f}};
    bent.faces = {{0, 1, 2}, {0, 2, 3}};
    file.objects = {bent};
    const std::string path = dir.path() + "/bent.3ds";
    std::string error;
    ASSERT_TRUE(write3dsFile(file, path, error)) << error;

    // A white light along drawing +X and a white diffuse material with nothing else: each
    // corner's lit colour is the x component of the normal it was drawn with.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const GLfloat alongX[4] = {1, 0, 0, 0};
    const GLfloat black[4] = {0, 0, 0, 1};
    const GLfloat white[4] = {1, 1, 1, 1};
    glLightfv(GL_LIGHT0, GL_POSITION, alongX);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, black);
    glMaterialfv(GL_FRONT, GL_AMBIENT, black);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, white);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHTING);

    constexpr float mean = 0.70710677f;
    struct Case {
        bool flatNormals;
        float lit[6];  // corners 0, 1, 2 of face 0, then 0, 2, 3 of face 1
    };
    const Case cases[] = {
        {false, {mean, 0, mean, mean, mean, 1}},
        {true, {0, 0, 0, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flatNormals ? "flat normals" : "smooth normals");
        ModelOptions options;
        options.filter = TextureFilter::Nearest;
        options.normals = c.flatNormals ? ModelNormals::Flat : ModelNormals::Smooth;
        options.bumpMaps = BumpMaps::Skip;
        const Model3ds m(path, options, caps, report);
        glNormal3f(0, 0, 1);
        const auto fed = feedback([&] { m.draw(ModelTexturing::Untextured, MaterialUse::Ignore); });
        ASSERT_EQ(fed.size(), 6u);
        for (size_t k = 0; k < 6; ++k) {
            EXPECT_NEAR(fed[k].color[0], c.lit[k], 1e-3f) << "corner " << k;
        }
        // What drawing corner by corner leaves: the last corner's normal, (1, 0, 0) either way.
        GLfloat normal[3];
        glGetFloatv(GL_CURRENT_NORMAL, normal);
        EXPECT_FLOAT_EQ(normal[0], 1.0f);
        EXPECT_FLOAT_EQ(normal[2], 0.0f);
    }
    glDisable(GL_LIGHTING);
    glDisable(GL_LIGHT0);
}

TEST_F(ModelDrawing, MaterialsAreAppliedAndTheCallersRestored) {
    const Model3ds& m = loadSquares({unitSquare("plain", "PLAIN")});
    // Unlit: the current colour tinted by the diffuse colour (128, 255, 64), then restored.
    glColor3f(0.5f, 1.0f, 1.0f);
    m.draw(ModelTexturing::Untextured, MaterialUse::Apply);
    expectPixel(width / 2, height / 2, 0.5f * 128, 255, 64);
    GLfloat color[4];
    glGetFloatv(GL_CURRENT_COLOR, color);
    EXPECT_FLOAT_EQ(color[0], 0.5f);
    EXPECT_FLOAT_EQ(color[1], 1.0f);

    // Lit, with no light and no ambient: only the material's emission (its diffuse colour at
    // self-illumination 100) shows; the caller's material comes back afterwards.
    const GLfloat noAmbient[4] = {0, 0, 0, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, noAmbient);
    glEnable(GL_LIGHTING);
    const GLfloat callersEmission[4] = {0.1f, 0.2f, 0.3f, 1.0f};
    glMaterialfv(GL_FRONT, GL_EMISSION, callersEmission);
    glMaterialf(GL_FRONT, GL_SHININESS, 7.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    m.draw(ModelTexturing::Untextured, MaterialUse::Apply);
    glDisable(GL_LIGHTING);
    expectPixel(width / 2, height / 2, 128, 255, 64);
    GLfloat emission[4];
    GLfloat shininess = 0;
    glGetMaterialfv(GL_FRONT, GL_EMISSION, emission);
    glGetMaterialfv(GL_FRONT, GL_SHININESS, &shininess);
    EXPECT_FLOAT_EQ(emission[2], 0.3f);
    EXPECT_FLOAT_EQ(shininess, 7.0f);
}

TEST_F(ModelDrawing, SpecularExponentByBlendingAndTheScalingPass) {
    const Model3ds& m = loadSquares({unitSquare("square", "STONE")});
    // Light and eye far along the normal: H is the normal, so the vertex colour is (0.5, 0.5, 1)
    // and every draw yields x = N.H of the normal map.
    const Vector3 light(0.5f, 1000.0f, -0.5f);
    const Vector3 eye(0.5f, 2000.0f, -0.5f);
    const float up[3] = {0.5f, 0.5f, 1.0f};
    const float x = dot3(up, stoneNormal) / 255.0f;
    const GLfloat white[4] = {1, 1, 1, 1};
    glMaterialfv(GL_FRONT, GL_AMBIENT, white);  // the scaling pass's lit colour is the level
    using S = SpecularPass;
    struct Case {
        const char* name;
        S pass;
        int passes;
        float level;
        float expected;  // in bytes
        int sends;       // draws of the square
    };
    const Case cases[] = {
        {"N.H: no blending", S::Specular, 3, 0.5f, 255 * x, 1},
        {"one draw, blending on and off again", S::SpecularPower, 1, 0.5f, 255 * x, 1},
        {"x^3 from two multiplying draws", S::SpecularPower, 3, 0.5f, 255 * x * x * x, 3},
        {"level 0.99 or more: no scaling", S::ScaledSpecularPower, 2, 0.99f, 255 * x * x, 2},
        {"scaled by the ambient level", S::ScaledSpecularPower, 2, 0.8f, 255 * x * x * 0.8f, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ", passes " + std::to_string(c.passes) + ", level " +
                     std::to_string(c.level));
        glDepthFunc(GL_LESS);
        glClear(GL_COLOR_BUFFER_BIT);
        EXPECT_EQ(m.drawSpecularPass(light, eye, c.pass, c.passes, c.level), c.sends);
        expectPixel(width / 2, height / 2, c.expected, c.expected, c.expected, 2.5f);
        expectUnitsReset(caps);
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
        EXPECT_FALSE(glIsEnabled(GL_POLYGON_OFFSET_FILL));
        EXPECT_EQ(integer(GL_DEPTH_FUNC), c.pass == S::Specular ? GL_LESS : GL_LEQUAL);
        const bool scaled = c.pass == S::ScaledSpecularPower && c.level < 0.99f;
        EXPECT_EQ(specularPassScales(c.level), c.level < 0.99f);
        GLfloat ambient[4];
        glGetFloatv(GL_LIGHT_MODEL_AMBIENT, ambient);
        EXPECT_EQ(ambient[0], scaled ? 0.0f : 0.2f);
    }
}

// Light and eye off the normal and at different distances: the half vector is the sum of the two
// unnormalised differences, normalised once in tangent space, so it leans toward whichever of
// the two is farther. Stage 1 shows it as the vertex colour.
TEST_F(ModelDrawing, SpecularHalfVectorSumsTheUnnormalisedLightAndEyeVectors) {
    const Model3ds& m = loadSquares({unitSquare("square", "STONE")});
    const Vector3 corner[4] = {{0, 0, 0}, {1, 0, 0}, {1, 0, -1}, {0, 0, -1}};
    const int order[6] = {0, 1, 2, 0, 2, 3};
    // Tangent (1, 0, 0), binormal (0, 0, -1), normal (0, 1, 0).
    auto inTangentSpace = [](Vector3 w) { return Vector3(w.x, -w.z, w.y); };
    auto unit = [](Vector3 w) {
        w.normalize();
        return w;
    };
    auto sum = [](Vector3 a, Vector3 b) { return a += b; };
    struct Case {
        Vector3 light;
        Vector3 eye;
    };
    const Case cases[] = {
        {{4, 0.5f, 0.5f}, {-0.5f, 1.5f, -1}},  // a low light far off, the eye near
        {{0.2f, 0.8f, -0.3f}, {-6, 3, 2}},     // the light near, the eye far off
    };
    for (const Case& c : cases) {
        const auto fed = feedback(
            [&] { m.drawSpecularPass(c.light, c.eye, SpecularPass::HalfVectors, 1, 1.0f); });
        ASSERT_EQ(fed.size(), 6u);
        float largestGap = 0;  // from the half vector of the normalised light and eye vectors
        for (size_t k = 0; k < 6; ++k) {
            const Vector3 v = corner[order[k]];
            const Vector3 expected = encoded(inTangentSpace(sum(c.light - v, c.eye - v)));
            const Vector3 ofUnits =
                encoded(inTangentSpace(sum(unit(c.light - v), unit(c.eye - v))));
            EXPECT_NEAR(fed[k].color[0], expected.x, 1e-3f) << k;
            EXPECT_NEAR(fed[k].color[1], expected.y, 1e-3f) << k;
            EXPECT_NEAR(fed[k].color[2], expected.z, 1e-3f) << k;
            largestGap =
                std::max({largestGap, std::fabs(expected.x - ofUnits.x),
                          std::fabs(expected.y - ofUnits.y), std::fabs(expected.z - ofUnits.z)});
        }
        EXPECT_GT(largestGap, 0.05f) << "the case does not tell the two rules apart";
    }
}

}  // namespace
