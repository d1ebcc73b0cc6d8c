// The renderer choice: G's cycle, the twin built on first use, the two ways it can be refused,
// and the status line that names it, with the difference's figures and the fix chosen.

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <string>

#include "gl/gl_errors.h"
#include "platform/load_report.h"
#include "scene/phase_table.h"
#include "scene/twin/renderer_texts.h"
#include "scene/twin/shader_files.h"
#include "scene/twin/twin_frame.h"
#include "tests/scene/scene_fixture.h"
#include "tests/support/gl_error_watch.h"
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

// A fix chosen is named at the end of the line, which fixed function then shows too; the
// difference's figures come before it. A line they make too long for the row is narrowed.
TEST(RendererChoiceTest, TheLineNamesTheFixAndTheDifferencesFigures) {
    RendererState rendering;
    const std::optional<TwinTerm> perPixel = phaseEntry(2, 3).twin;
    const std::optional<TwinTerm> fixedOnly = phaseEntry(1, 3).twin;
    DifferenceFigures figures;
    figures.mean = 4.567;
    figures.max = 16;
    const struct {
        RendererChoice choice;
        FixChoice fixes;
        const DifferenceFigures* figures;
        Language language;
        const char* text;
    } cases[] = {
        {RendererChoice::Fixed, FixChoice::None, &figures, Language::English, ""},
        {RendererChoice::Fixed, FixChoice::CubeMap, nullptr, Language::English,
         "renderer: fixed function, fixes: cube map"},
        {RendererChoice::Fixed, FixChoice::CubeMapAndLevels, nullptr, Language::Slovak,
         "vykreslovanie: pevne funkcie, opravy: kockova mapa + renormalizovane urovne"},
        {RendererChoice::Twin, FixChoice::CubeMap, &figures, Language::English,
         "renderer: shader twin (GLSL 1.20), fixes: cube map"},
        {RendererChoice::Difference, FixChoice::None, &figures, Language::English,
         "renderer: difference |fixed - twin| x 8, mean 4.57, max 16 of 255"},
        {RendererChoice::Difference, FixChoice::None, &figures, Language::Slovak,
         "vykreslovanie: rozdiel |pevne - dvojca| x 8, priemer 4.57, max 16 z 255"},
        {RendererChoice::Difference, FixChoice::CubeMapAndLevels, &figures, Language::English,
         "renderer: difference |fixed - twin| x 8, mean 4.57, max 16 of 255, fixes: cube map + "
         "renormalised levels"},
        {RendererChoice::Difference, FixChoice::None, nullptr, Language::English,
         "renderer: difference |fixed - twin| x 8"},
    };
    for (const auto& c : cases) {
        rendering.choice = c.choice;
        const std::vector<TextItem> line =
            rendererStatusLine(rendering, perPixel, c.language, c.fixes, c.figures);
        if (*c.text == '\0') {
            EXPECT_TRUE(line.empty());
            continue;
        }
        ASSERT_EQ(line.size(), 1u) << c.text;
        EXPECT_EQ(line[0].text, c.text);
        EXPECT_EQ(line[0].row, 3);
        // 72 columns of 11 units fill the 800-unit row.
        const float columns = float(line[0].text.size()) * line[0].scaleX;
        EXPECT_LE(columns, 72.0f + 1e-4f) << c.text;
        EXPECT_EQ(line[0].scaleX<1.0f, line[0].text.size()> 72) << c.text;
    }
    // Mode 1 shows no figures: nothing was compared. Its line stays as it always was.
    rendering.choice = RendererChoice::Difference;
    const std::vector<TextItem> mode1 =
        rendererStatusLine(rendering, fixedOnly, Language::English, FixChoice::None, &figures);
    EXPECT_EQ(mode1[0].text,
              "renderer: difference |fixed - twin| x 8 - mode 1: fixed function in both");
    EXPECT_FLOAT_EQ(mode1[0].scaleX, 1.0f);
}

// Over the pixels either picture draws, the mean over their channels and the largest.
TEST(RendererChoiceTest, DifferenceFiguresCountThePixelsEitherPictureDraws) {
    const struct {
        std::vector<uint8_t> fixed;
        std::vector<uint8_t> twin;
        double mean;
        int max;
        size_t pixels;
    } cases[] = {
        {{0, 0, 0, 9, 0, 0, 0, 9}, {0, 0, 0, 9, 0, 0, 0, 9}, 0.0, 0, 0},  // background only
        {{10, 20, 30, 0}, {10, 20, 30, 0}, 0.0, 0, 1},
        {{10, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}, 10.0 / 3, 10, 1},
        {{0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 4, 0, 0, 0, 0, 0}, 4.0 / 3, 4, 1},  // the twin's own
        {{255, 0, 0, 7, 1, 2, 3, 7}, {0, 0, 0, 7, 2, 2, 1, 7}, (255 + 1 + 2) / 6.0, 255, 2},
    };
    for (const auto& c : cases) {
        const DifferenceFigures figures =
            differenceFigures(c.fixed.data(), c.twin.data(), c.fixed.size() / 4, 4);
        EXPECT_DOUBLE_EQ(figures.mean, c.mean);
        EXPECT_EQ(figures.max, c.max);
        EXPECT_EQ(figures.pixels, c.pixels);
    }
    const uint8_t fixed[] = {0, 0, 0, 6, 6, 6};
    const uint8_t twin[] = {0, 0, 0, 0, 0, 0};
    EXPECT_DOUBLE_EQ(differenceFigures(fixed, twin, 2, 3).mean, 6.0);
}

class TwinBuildTest : public HeadlessGlTest {
  protected:
    // What the twin says goes here, as it goes to the scene's report.
    RecordingReport report;
    TwinSetup setupWith(const char* version) { return {headless, caps, version, report}; }
    std::string notes() const {
        std::string all;
        for (const std::string& note : report.notes) {
            all += note + "\n";
        }
        return all;
    }
};

TEST_F(TwinBuildTest, WithoutGlslOneTwentyTheMessageComesOnceAndFixedStays) {
    RendererState rendering;
    std::unique_ptr<TwinRenderer> twin;
    stepRenderer(rendering, twin, setupWith("1.10"), Language::English);
    EXPECT_EQ(rendering.choice, RendererChoice::Fixed);
    EXPECT_FALSE(twin);
    ASSERT_EQ(report.messages.size(), 1u);
    const LoadMessage& refusal = report.messages[0];
    EXPECT_EQ(refusal.caption, "Lumivale");
    EXPECT_EQ(refusal.text,
              "The shader twin needs GLSL 1.20, which this OpenGL lacks: the picture stays fixed "
              "function.");
    EXPECT_EQ(refusal.icon, MessageIcon::Information);
    EXPECT_EQ(refusal.owner, MessageOwner::Window);
    for (int press = 0; press < 3; ++press) {
        stepRenderer(rendering, twin, setupWith("1.10"), Language::English);
        EXPECT_EQ(rendering.choice, RendererChoice::Fixed);
    }
    EXPECT_EQ(report.messages.size(), 1u);
    EXPECT_TRUE(report.notes.empty()) << notes();
    // Something to say, not a load that failed.
    EXPECT_FALSE(report.failed());
}

// The GLSL calls go through entry points resolved at the build: a context that names GLSL 1.20
// but lacks one of them fails as one without GLSL 1.20 does (whose message the user then
// gets), before any program is built.
TEST_F(TwinBuildTest, WithoutAGlslEntryPointTheTwinFailsAsWithoutGlslOneTwenty) {
    for (const char* refused : {"glCreateShader", "glGetUniformLocation", "glVertexAttrib2f"}) {
        headless.refusedEntryPoint = refused;
        const TwinBuild build = TwinRenderer::build(setupWith(shadingLanguageVersion()));
        EXPECT_FALSE(build.renderer) << refused;
        EXPECT_EQ(build.failure, TwinFailure::NoGlsl120) << refused;
        EXPECT_TRUE(report.notes.empty()) << refused << ": " << notes();
    }
    headless.refusedEntryPoint.clear();
    EXPECT_TRUE(TwinRenderer::build(setupWith(shadingLanguageVersion())).renderer) << notes();
    EXPECT_TRUE(report.messages.empty());
}

TEST_F(TwinBuildTest, AnInvalidShaderSendsItsLogToTheReportAndBuildsNothing) {
    const auto spoilt = [](const std::string& name) -> const char* {
        static const std::string broken =
            std::string(shaderFileText(name)) + "\nnot glsl at all;\n";
        return name == "surface.frag.glsl" ? broken.c_str() : shaderFileText(name);
    };
    const TwinBuild build = TwinRenderer::build(setupWith("4.50"), spoilt);
    EXPECT_FALSE(build.renderer);
    EXPECT_EQ(build.failure, TwinFailure::ProgramFailed);
    ASSERT_EQ(report.notes.size(), 1u) << notes();
    const std::string& log = report.notes[0];
    const std::string heading = "shader surface.frag.glsl does not compile:\n";
    EXPECT_EQ(log.rfind(heading, 0), 0u) << log;
    EXPECT_GT(log.size(), heading.size() + 4) << "the compiler's own log is missing";
    // The log is for standard error alone: no box, and no failed load.
    EXPECT_TRUE(report.messages.empty());
    EXPECT_FALSE(report.failed());
}

TEST_F(TwinBuildTest, EveryShaderFileIsBuiltInAndTheTwinBuildsFromThem) {
    for (const char* file : {"surface.vert.glsl", "surface.frag.glsl", "difference.vert.glsl",
                             "difference.frag.glsl"}) {
        EXPECT_NE(shaderFileText(file), nullptr) << file;
    }
    EXPECT_EQ(shaderFileText("missing.glsl"), nullptr);
    RendererState rendering;
    std::unique_ptr<TwinRenderer> twin;
    stepRenderer(rendering, twin, setupWith(shadingLanguageVersion()), Language::English);
    EXPECT_EQ(rendering.choice, RendererChoice::Twin);
    EXPECT_TRUE(twin) << notes();
    EXPECT_TRUE(report.messages.empty());
    EXPECT_TRUE(report.notes.empty()) << notes();
}

// The difference copies the picture every frame; a copy GL refuses (here: from a framebuffer
// with nothing attached, which is incomplete) is said once, as a warning, not once a frame.
TEST_F(TwinBuildTest, ACopyGlRefusesIsSaidOnce) {
    ASSERT_TRUE(probeCaps());
    TwinBuild build = TwinRenderer::build(setupWith(shadingLanguageVersion()));
    ASSERT_TRUE(build.renderer) << notes();
    const auto genFramebuffers =
        reinterpret_cast<PFNGLGENFRAMEBUFFERSPROC>(headless.getProcAddress("glGenFramebuffers"));
    const auto bindFramebuffer =
        reinterpret_cast<PFNGLBINDFRAMEBUFFERPROC>(headless.getProcAddress("glBindFramebuffer"));
    const auto deleteFramebuffers = reinterpret_cast<PFNGLDELETEFRAMEBUFFERSPROC>(
        headless.getProcAddress("glDeleteFramebuffers"));
    ASSERT_TRUE(genFramebuffers && bindFramebuffer && deleteFramebuffers);
    GLuint empty = 0;
    genFramebuffers(1, &empty);
    bindFramebuffer(GL_READ_FRAMEBUFFER, empty);
    {
        ExpectedGlErrors expected(headless);
        for (int frame = 0; frame < 3; ++frame) {
            build.renderer->keepFixedPicture();
        }
        EXPECT_EQ(expected.messages.size(), 3u);
    }
    bindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    deleteFramebuffers(1, &empty);
    ASSERT_EQ(report.messages.size(), 1u);
    EXPECT_EQ(report.messages[0].caption, "ERROR");
    EXPECT_EQ(report.messages[0].text,
              "OpenGL error GL_INVALID_FRAMEBUFFER_OPERATION in the copy of the 64 x 64 picture "
              "into the shader twin's texture");
    EXPECT_FALSE(report.failed());
    takeGlErrors();
}

// A scene whose state has the twin chosen before any was built (a rebuild, a tool's
// --renderer) builds it for its first lit frame; on a GL without GLSL 1.20 it says so there,
// once, as G would, and draws fixed function.
class TwinChosenAtStartTest : public SceneTest {};

TEST_F(TwinChosenAtStartTest, WithoutGlslOneTwentyTheFirstFrameSaysSoOnce) {
    ASSERT_TRUE(buildScene());
    headless.refusedEntryPoint = "glCreateShader";
    const std::vector<uint8_t> fixed = render(2, 3);
    headless.messages.clear();
    demoState.rendering.choice = RendererChoice::Twin;
    EXPECT_EQ(render(2, 3), fixed);
    ASSERT_EQ(headless.messages.size(), 1u);
    EXPECT_EQ(headless.messages[0].caption, "Lumivale");
    EXPECT_EQ(headless.messages[0].text,
              "The shader twin needs GLSL 1.20, which this OpenGL lacks: the picture stays fixed "
              "function.");
    EXPECT_EQ(headless.messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(demoState.rendering.choice, RendererChoice::Fixed);
    EXPECT_TRUE(demoState.rendering.refusalShown);
    // Later frames, and G, say nothing more.
    render(2, 3);
    inputState.keys['G'] = 1;
    render(2, 3);
    EXPECT_EQ(headless.messages.size(), 1u);
    EXPECT_FALSE(report.failed());
}

}  // namespace
