// The renderer choice: G's cycle, the twin built on first use, the two ways it can be refused,
// and the status line that names it.

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <sstream>

#include "scene/phase_table.h"
#include "scene/twin/renderer_texts.h"
#include "scene/twin/shader_files.h"
#include "scene/twin/twin_frame.h"
#include "tests/support/headless_gl.h"

namespace {

TEST(RendererChoiceTest, ShadingLanguageVersionsFromOneTwentyOn) {
    const struct {
        const char* version;
        bool offers;
    } cases[] = {
        {"4.50", true},  {"1.20", true}, {"1.2", true},      {"1.30 Mesa", true}, {"2.0", true},
        {"1.10", false}, {"1.1", false}, {"1.00 ES", false}, {"", false},         {"abc", false},
        {"1", false},    {"1.", false},  {nullptr, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(offersGlsl120(c.version), c.offers) << (c.version ? c.version : "(null)");
    }
}

// A GL 1.x context has no GLSL, whatever its driver answers the shading-language query with.
TEST(RendererChoiceTest, GlslOnlyFromGlTwoOn) {
    const struct {
        const char* version;
        bool hasGlsl;
    } cases[] = {
        {"2.0", true},
        {"2.1 Mesa 22.3.6", true},
        {"4.5 (Compatibility Profile) Mesa", true},
        {"10.0", true},
        {"1.3 Mesa 22.3.6", false},
        {"1.5", false},
        {"1.2.1", false},
        {"", false},
        {"Mesa 2.0", false},
        {"2", false},
        {nullptr, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(glVersionHasGlsl(c.version), c.hasGlsl) << (c.version ? c.version : "(null)");
    }
}

TEST(RendererChoiceTest, NamesReadBackAndGCyclesThroughAllThree) {
    RendererChoice choice = RendererChoice::Fixed;
    for (const char* expected : {"twin", "difference", "fixed"}) {
        choice = nextRenderer(choice);
        EXPECT_STREQ(rendererName(choice), expected);
        RendererChoice parsed = RendererChoice::Fixed;
        ASSERT_TRUE(rendererFromName(expected, parsed));
        EXPECT_EQ(parsed, choice);
    }
    RendererChoice untouched = RendererChoice::Twin;
    EXPECT_FALSE(rendererFromName("Twin", untouched));
    EXPECT_EQ(untouched, RendererChoice::Twin);
}

TEST(RendererChoiceTest, StatusLineOnlyWhileTheTwinOrTheDifferenceIsShown) {
    RendererState rendering;
    const std::optional<TwinTerm> perPixel = phaseEntry(5, 3).twin;
    const std::optional<TwinTerm> fixedOnly = phaseEntry(1, 3).twin;
    EXPECT_TRUE(rendererStatusLine(rendering, perPixel, Language::English).empty());
    rendering.choice = RendererChoice::Twin;
    const auto twin = rendererStatusLine(rendering, perPixel, Language::English);
    ASSERT_EQ(twin.size(), 1u);
    EXPECT_EQ(twin[0].text, "renderer: shader twin (GLSL 1.20)");
    EXPECT_EQ(twin[0].row, 3);
    rendering.choice = RendererChoice::Difference;
    EXPECT_EQ(rendererStatusLine(rendering, perPixel, Language::Slovak)[0].text,
              "vykreslovanie: rozdiel |pevne - dvojca| x 8");
    EXPECT_EQ(rendererStatusLine(rendering, fixedOnly, Language::English)[0].text,
              "renderer: difference |fixed - twin| x 8 - mode 1: fixed function in both");
    rendering.choice = RendererChoice::Twin;
    EXPECT_EQ(rendererStatusLine(rendering, fixedOnly, Language::English)[0].text,
              "renderer: shader twin (GLSL 1.20) - mode 1 is fixed function in both");
}

// Glyphs of the grid are 16 units wide, 11 apart: the line's last glyph must end within the
// text plane's 800 units, for either renderer, in every phase and in both languages.
TEST(RendererChoiceTest, StatusLineEndsWithinTheTextPlane) {
    for (RendererChoice choice : {RendererChoice::Twin, RendererChoice::Difference}) {
        RendererState rendering;
        rendering.choice = choice;
        for (const ModeEntry& mode : phaseTable()) {
            for (const PhaseEntry& phase : mode.phases) {
                for (Language language : {Language::English, Language::Slovak}) {
                    for (const TextItem& item :
                         rendererStatusLine(rendering, phase.twin, language)) {
                        const int glyphs = static_cast<int>(item.text.size());
                        EXPECT_LE((item.column + glyphs - 1) * 11 + 16, 800) << item.text;
                    }
                }
            }
        }
    }
}

class TwinBuildTest : public HeadlessGlTest {};

TEST_F(TwinBuildTest, WithoutGlslOneTwentyTheMessageComesOnceAndFixedStays) {
    RendererState rendering;
    std::unique_ptr<TwinRenderer> twin;
    std::ostringstream log;
    std::string message;
    stepRenderer(rendering, twin, {headless, caps, "1.10"}, log, Language::English, message);
    EXPECT_EQ(rendering.choice, RendererChoice::Fixed);
    EXPECT_FALSE(twin);
    EXPECT_NE(message.find("GLSL 1.20"), std::string::npos) << message;
    for (int press = 0; press < 3; ++press) {
        stepRenderer(rendering, twin, {headless, caps, "1.10"}, log, Language::English, message);
        EXPECT_EQ(rendering.choice, RendererChoice::Fixed);
        EXPECT_TRUE(message.empty()) << message;
    }
    EXPECT_TRUE(log.str().empty());
}

// The GLSL calls go through entry points resolved at the build: a context that names GLSL 1.20
// but lacks one of them fails as one without GLSL 1.20 does (whose message the user then
// gets), before any program is built.
TEST_F(TwinBuildTest, WithoutAGlslEntryPointTheTwinFailsAsWithoutGlslOneTwenty) {
    for (const char* refused : {"glCreateShader", "glGetUniformLocation", "glVertexAttrib2f"}) {
        headless.refusedEntryPoint = refused;
        std::ostringstream log;
        const TwinBuild build =
            TwinRenderer::build({headless, caps, shadingLanguageVersion()}, log);
        EXPECT_FALSE(build.renderer) << refused;
        EXPECT_EQ(build.failure, TwinFailure::NoGlsl120) << refused;
        EXPECT_TRUE(log.str().empty()) << refused << ": " << log.str();
    }
    headless.refusedEntryPoint.clear();
    std::ostringstream log;
    EXPECT_TRUE(TwinRenderer::build({headless, caps, shadingLanguageVersion()}, log).renderer)
        << log.str();
}

TEST_F(TwinBuildTest, AnInvalidShaderWritesItsLogAndBuildsNothing) {
    const auto spoilt = [](const std::string& name) -> const char* {
        static const std::string broken =
            std::string(shaderFileText(name)) + "\nnot glsl at all;\n";
        return name == "surface.frag.glsl" ? broken.c_str() : shaderFileText(name);
    };
    std::ostringstream log;
    const TwinBuild build = TwinRenderer::build({headless, caps, "4.50"}, log, spoilt);
    EXPECT_FALSE(build.renderer);
    EXPECT_EQ(build.failure, TwinFailure::ProgramFailed);
    EXPECT_NE(log.str().find("surface.frag.glsl does not compile"), std::string::npos) << log.str();
    EXPECT_GT(log.str().size(),
              std::string("shader surface.frag.glsl does not compile:\n").size() + 4)
        << "the compiler's own log is missing";
}

TEST_F(TwinBuildTest, EveryShaderFileIsBuiltInAndTheTwinBuildsFromThem) {
    for (const char* file : {"surface.vert.glsl", "surface.frag.glsl", "difference.vert.glsl",
                             "difference.frag.glsl"}) {
        EXPECT_NE(shaderFileText(file), nullptr) << file;
    }
    EXPECT_EQ(shaderFileText("missing.glsl"), nullptr);
    RendererState rendering;
    std::unique_ptr<TwinRenderer> twin;
    std::ostringstream log;
    std::string message;
    stepRenderer(rendering, twin, {headless, caps, shadingLanguageVersion()}, log,
                 Language::English, message);
    EXPECT_EQ(rendering.choice, RendererChoice::Twin);
    EXPECT_TRUE(twin) << log.str();
    EXPECT_TRUE(message.empty());
}

}  // namespace
