#pragma once
// A GLSL program built from source texts: compiled, given its attribute locations, linked. A
// failure sends the compiler's or linker's log to the given report as a note and yields no
// program; it never ends the process. The GL calls go through the entry points given, which
// must outlive the program.

#include <GL/gl.h>

#include <string>
#include <vector>

#include "gl/glsl_entry_points.h"
#include "platform/load_report.h"

struct ShaderStageSource {
    GLenum stage;      // GL_VERTEX_SHADER or GL_FRAGMENT_SHADER
    std::string name;  // for the log: which file failed
    std::string text;  // the complete source, #version line included
};

struct ProgramSources {
    std::vector<ShaderStageSource> stages;
    // Attribute names bound to locations 0, 1, 2, ... before linking.
    std::vector<std::string> attributes;
};

// Owns one program object; deletes it while the context that made it is current.
class GlProgram {
  public:
    GlProgram() = default;
    GlProgram(const GlslEntryPoints& gl, GLuint name) : gl(&gl), programName(name) {}
    ~GlProgram();
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    GLuint name() const { return programName; }
    GLint uniform(const char* uniformName) const;

  private:
    const GlslEntryPoints* gl = nullptr;
    GLuint programName = 0;
};

// False, with what failed and its log in a note to report, when a stage does not compile or
// the program does not link; program is left empty then. An OpenGL error in the calls fails the
// build too, said in a warning: the program's users can do without it.
bool buildProgram(const GlslEntryPoints& gl, const ProgramSources& sources, GlProgram& program,
                  LoadReport& report);
