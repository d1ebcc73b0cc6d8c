/*
 * Builds a GLSL program from its stage sources and owns the resulting name. buildProgram compiles
 * each stage, binds the attribute locations, links and drops the shader objects, then hands the
 * name to a GlProgram only if the link succeeded and GL recorded no error. Failures are reported
 * as notes and warnings and leave the caller's program empty.
 */
#include "gl/gl_program.h"

#include <utility>

#include "gl/gl_errors.h"

namespace {

// The info log of a shader or a program, read through the matching pair of queries.
std::string infoLog(GLuint object, void (*getParameter)(GLuint, GLenum, GLint*),
                    void (*getLog)(GLuint, GLsizei, GLsizei*, GLchar*)) {
    GLint length = 0;
    getParameter(object, GL_INFO_LOG_LENGTH, &length);
    if (length <= 0) {
        return std::string();
    }
    // GL's length counts the terminator but written does not, so the resize cuts it off: a log of
    // "bad" has length 4 and written 3.
    std::string text(static_cast<size_t>(length), '\0');
    GLsizei written = 0;
    getLog(object, length, &written, &text[0]);
    text.resize(static_cast<size_t>(written));
    return text;
}

std::string shaderLog(const GlslEntryPoints& gl, GLuint shader) {
    return infoLog(shader, gl.glGetShaderiv, gl.glGetShaderInfoLog);
}

std::string programLog(const GlslEntryPoints& gl, GLuint program) {
    return infoLog(program, gl.glGetProgramiv, gl.glGetProgramInfoLog);
}

// A compiler's or linker's log without the line ends it closes with: the note adds its own.
std::string trimmed(std::string log) {
    // Trailing NULs go too, since one could hide the line end before it.
    while (!log.empty() && (log.back() == '\n' || log.back() == '\0')) {
        log.pop_back();
    }
    return log;
}

// The compiled shader, or 0 after its log was noted.
GLuint compileStage(const GlslEntryPoints& gl, const ShaderStageSource& source,
                    LoadReport& report) {
    const GLuint shader = gl.glCreateShader(source.stage);
    if (shader == 0) {
        report.note("shader " + source.name + ": the context made no shader object");
        return 0;
    }
    // A null length array tells GL the text is NUL-terminated. GL copies it, so the pointer need
    // only last for the call.
    const GLchar* text = source.text.c_str();
    gl.glShaderSource(shader, 1, &text, nullptr);
    gl.glCompileShader(shader);
    // Starting from GL_FALSE makes a status query that writes nothing count as a failure.
    GLint compiled = GL_FALSE;
    gl.glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        report.note("shader " + source.name + " does not compile:\n" +
                    trimmed(shaderLog(gl, shader)));
        gl.glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

// The context and the table gl points to must both still be there when a program is held.
GlProgram::~GlProgram() {
    if (programName != 0) {
        gl->glDeleteProgram(programName);
    }
}

GlProgram::GlProgram(GlProgram&& other) noexcept
    : gl(other.gl), programName(std::exchange(other.programName, 0)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    // Without this test, moving an object onto itself would delete its own program.
    if (this != &other) {
        if (programName != 0) {
            gl->glDeleteProgram(programName);
        }
        gl = other.gl;
        programName = std::exchange(other.programName, 0);
    }
    return *this;
}

GLint GlProgram::uniform(const char* uniformName) const {
    // -1 is also GL's answer for an unknown uniform, and glUniform calls ignore that location.
    return gl ? gl->glGetUniformLocation(programName, uniformName) : -1;
}

bool buildProgram(const GlslEntryPoints& gl, const ProgramSources& sources, GlProgram& program,
                  LoadReport& report) {
    // The old program goes first, so after a failed build the caller holds none rather than the
    // previous one.
    program = GlProgram();
    std::string stageNames;
    for (const ShaderStageSource& stage : sources.stages) {
        stageNames += " " + stage.name;
    }
    const std::string programOf = "program of" + stageNames;
    const std::string what = "the " + programOf;
    setAsideEarlierGlErrors(what, report);
    std::vector<GLuint> shaders;
    bool compiled = true;
    for (const ShaderStageSource& stage : sources.stages) {
        // Compiling goes on after a failure, so one build notes the log of every broken stage.
        const GLuint shader = compileStage(gl, stage, report);
        compiled = compiled && shader != 0;
        if (shader != 0) {
            shaders.push_back(shader);
        }
    }
    const GLuint name = compiled ? gl.glCreateProgram() : 0;
    if (name != 0) {
        for (GLuint shader : shaders) {
            gl.glAttachShader(name, shader);
        }
        for (size_t i = 0; i < sources.attributes.size(); ++i) {
            // Position in the list is the location: the first attribute gets 0, the second 1.
            // Bindings take effect at the next link, so they must precede it.
            gl.glBindAttribLocation(name, static_cast<GLuint>(i), sources.attributes[i].c_str());
        }
        gl.glLinkProgram(name);
    }
    // The program keeps what it needs; the shader objects go either way.
    for (GLuint shader : shaders) {
        // A shader still attached is only marked for deletion and goes with the program.
        gl.glDeleteShader(shader);
    }
    if (name == 0) {
        if (compiled) {
            report.note("the context made no program object");
        }
        // The result is already false; this call reports and clears the flags.
        warnOfGlErrors(what, report);
        return false;
    }
    GLint linked = GL_FALSE;
    gl.glGetProgramiv(name, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        report.note(programOf + " does not link:\n" + trimmed(programLog(gl, name)));
    }
    // The error check stands on the left so that it also runs after a failed link; the other order
    // would leave its flags for a later check.
    if (!warnOfGlErrors(what, report) || linked != GL_TRUE) {
        gl.glDeleteProgram(name);
        return false;
    }
    program = GlProgram(gl, name);
    return true;
}
