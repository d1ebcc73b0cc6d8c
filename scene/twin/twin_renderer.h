#pragma once
// The shader twin: every per-pixel phase of the globe and the model drawn again in one GLSL 1.20
// pass, in floating point, from the same textures, tangent frames, light and eye as the
// fixed-function recipes; and the difference of the two pictures made visible.
//
// It owns GL programs and two picture textures, so it is built and destroyed while its context
// is current. It reads nothing but its arguments.

#include <GL/gl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "geometry/vector3.h"
#include "gl/gl_caps.h"
#include "gl/gl_names.h"
#include "gl/gl_program.h"
#include "gl/glsl_entry_points.h"
#include "platform/load_report.h"
#include "scene/twin/difference_figures.h"
#include "scene/twin/twin_terms.h"

class Model3ds;
class Platform;

struct TwinLighting {
    Vector3 lightPosition;  // object space (the globe and the model are drawn untransformed)
    Vector3 eyePosition;
    float ambient = 0.0f;
    float specular = 0.0f;
    int specularExponent = 1;
};

struct GlobeSurface {
    GLuint normalMap = 0;
    GLuint base = 0;
    int divisionN = 0;
    int divisionM = 0;
};

// ProgramFailed: a program did not build, or GL refused one of the twin's objects; either has
// been said to the report.
enum class TwinFailure { None, NoGlsl120, ProgramFailed };

// What building the twin reads from its context, and where it says what went wrong.
struct TwinSetup {
    Platform& platform;                  // resolves the GLSL entry points
    const GlCaps& caps;                  // the multitexture entry point; must outlive the twin
    const char* shadingLanguageVersion;  // GL_SHADING_LANGUAGE_VERSION, null when none
    // The compiler's and linker's logs as notes, GL's refusals as warnings, also those of the
    // copies the difference makes later; must outlive the twin.
    LoadReport& report;
};

class TwinRenderer;

struct TwinBuild {
    std::unique_ptr<TwinRenderer> renderer;  // null on failure
    TwinFailure failure = TwinFailure::None;
};

// The text of a shader file by name, null when missing (the built-in table by default).
using ShaderLookup = std::function<const char*(const std::string& name)>;

// Whether a GL_SHADING_LANGUAGE_VERSION string ("major.minor[ anything]") is 1.20 or later;
// null or malformed is not.
bool offersGlsl120(const char* shadingLanguageVersion);

class TwinRenderer {
  public:
    // Checks the version string and resolves the GLSL entry points (a context without one of
    // them lacks GLSL 1.20 as well), then builds one program per term and the difference
    // program. A program that fails sends its log to setup.report.
    static TwinBuild build(const TwinSetup& setup, const ShaderLookup& lookup = nullptr);
    ~TwinRenderer();
    TwinRenderer(const TwinRenderer&) = delete;
    TwinRenderer& operator=(const TwinRenderer&) = delete;

    // One pass under the current matrices and depth state; blending and polygon offset must
    // be off, as every recipe leaves them. Leaves unit 0 active and no program in use.
    // The sphere's vertices are walked once per division and kept in an array.
    void drawGlobe(TwinTerm term, const GlobeSurface& globe, const TwinLighting& lighting);
    // The objects the bump passes draw, each with the colour texture and normal map they draw it
    // with.
    void drawModel(TwinTerm term, const Model3ds& model, const TwinLighting& lighting) const;

    // The viewport's current picture becomes the fixed one, then the colour and depth buffers
    // are cleared for the twin. A copy GL refuses is said once, as a warning.
    void keepFixedPicture();
    // Replaces the viewport's picture (the twin) by |fixed - twin| x factor per channel.
    void showDifference(float factor);
    // The figures of the two pictures the last showDifference held, read back from GL.
    DifferenceFigures measureDifference() const;

  private:
    // The tangent sphere of one division, interleaved: position, texture coordinates,
    // tangent, binormal (the position is its own normal).
    struct GlobeMesh {
        int divisionN = -1;
        int divisionM = -1;
        std::vector<float> vertices;
    };

    TwinRenderer(const GlCaps& caps, LoadReport& report) : caps(caps), report(report) {}
    const GlobeMesh& globeMesh(int divisionN, int divisionM);
    void useSurfaceProgram(TwinTerm term, const TwinLighting& lighting) const;
    void bindOnUnit(GLenum unit, GLuint texture) const;
    void endPass() const;
    void copyViewport(GLuint texture);

    const GlCaps& caps;
    LoadReport& report;
    bool copyRefusalSaid = false;
    // Before the programs, which delete themselves through it.
    GlslEntryPoints glsl;
    GlProgram surfacePrograms[twinTermCount];
    GlProgram differenceProgram;
    GlTextureName fixedPicture;
    GlTextureName twinPicture;
    GlobeMesh globe;
};
