#include "gl/gl_program.h"

#include <utility>

namespace {

// The info log of a shader or a program, read through the matching pair of queries.
std::string infoLog(GLuint object, void (*getParameter)(GLuint, GLenum, GLint*),
                    void (*getLog)(GLuint, GLsizei, GLsizei*, GLchar*)) {
    GLint length = 0;
    getParameter(object, GL_INFO_LOG_LENGTH, &length);
    if (length <= 0) {
        return std::string();
    }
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

// The compiled shader, or 0 after its log was written.
GLuint compileStage(const GlslEntryPoints& gl, const ShaderStageSource& source, std::ostream& log) {
    const GLuint shader = gl.glCreateShader(source.stage);
    if (shader == 0) {
        log << "shader " << source.name << ": the context made no shader object\n";
        return 0;
    }
    const GLchar* text = source.text.c_str();
    gl.glShaderSource(shader, 1, &text, nullptr);
    gl.glCompileShader(shader);
    GLint compiled = GL_FALSE;
    gl.glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        log << "shader " << source.name << " does not compile:\n" << shaderLog(gl, shader) << "\n";
        gl.glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (programName != 0) {
        gl->glDeleteProgram(programName);
    }
}

GlProgram::GlProgram(GlProgram&& other) noexcept
    : gl(other.gl), programName(std::exchange(other.programName, 0)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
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
    return gl ? gl->glGetUniformLocation(programName, uniformName) : -1;
}

bool buildProgram(const GlslEntryPoints& gl, const ProgramSources& sources, GlProgram& program,
                  std::ostream& log) {
    program = GlProgram();
    std::vector<GLuint> shaders;
    bool compiled = true;
    for (const ShaderStageSource& stage : sources.stages) {
        const GLuint shader = compileStage(gl, stage, log);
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
            gl.glBindAttribLocation(name, static_cast<GLuint>(i), sources.attributes[i].c_str());
        }
        gl.glLinkProgram(name);
    }
    // The program keeps what it needs; the shader objects go either way.
    for (GLuint shader : shaders) {
        gl.glDeleteShader(shader);
    }
    if (name == 0) {
        if (compiled) {
            log << "the context made no program object\n";
        }
        return false;
    }
    GLint linked = GL_FALSE;
    gl.glGetProgramiv(name, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        std::string stageNames;
        for (const ShaderStageSource& stage : sources.stages) {
            stageNames += " " + stage.name;
        }
        log << "program of" << stageNames << " does not link:\n" << programLog(gl, name) << "\n";
        gl.glDeleteProgram(name);
        return false;
    }
    program = GlProgram(gl, name);
    return true;
}
