/*
 * Drains GL's error flags into text and sends it to a LoadReport as a note, a warning or a
 * failure. A group of GL calls is bracketed by setAsideEarlierGlErrors before it and checkGlErrors
 * or warnOfGlErrors after it. All of them read through takeGlErrors, which clears the flags, so a
 * second check straight afterwards finds only newer errors.
 */
#include "gl/gl_errors.h"

#include <GL/glext.h>

#include <cstdio>

std::string glErrorName(GLenum error) {
    switch (error) {
        case GL_INVALID_ENUM:
            return "GL_INVALID_ENUM";
        case GL_INVALID_VALUE:
            return "GL_INVALID_VALUE";
        case GL_INVALID_OPERATION:
            return "GL_INVALID_OPERATION";
        case GL_STACK_OVERFLOW:
            return "GL_STACK_OVERFLOW";
        case GL_STACK_UNDERFLOW:
            return "GL_STACK_UNDERFLOW";
        case GL_OUT_OF_MEMORY:
            return "GL_OUT_OF_MEMORY";
        case GL_INVALID_FRAMEBUFFER_OPERATION:
            return "GL_INVALID_FRAMEBUFFER_OPERATION";
        default:
            break;
    }
    // Sixteen bytes are ample: 0x, at most eight hex digits and the terminator take 11. Short
    // codes are padded to four digits.
    char code[16];
    std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(error));
    return code;
}

std::string takeGlErrors() {
    std::string names;
    // GL holds at most one flag per kind; the bound keeps a context that answers every call
    // with an error (one lost, say) from holding the program here.
    for (int i = 0; i < 16; ++i) {
        const GLenum error = glGetError();
        if (error == GL_NO_ERROR) {
            break;
        }
        names += (names.empty() ? "" : ", ") + glErrorName(error);
    }
    return names;
}

void setAsideEarlierGlErrors(const std::string& what, LoadReport& report) {
    const std::string earlier = takeGlErrors();
    if (!earlier.empty()) {
        report.note("OpenGL error " + earlier + " left by a call before " + what);
    }
}

std::string glErrorMessage(const std::string& what) {
    // Read once and kept, because a second read would find the flags already cleared.
    const std::string errors = takeGlErrors();
    return errors.empty() ? errors : "OpenGL error " + errors + " in " + what;
}

bool checkGlErrors(const std::string& what, LoadReport& report) {
    const std::string message = glErrorMessage(what);
    if (!message.empty()) {
        report.failure({"ERROR", message});
    }
    return message.empty();
}

bool warnOfGlErrors(const std::string& what, LoadReport& report) {
    // The message serves both the report and the result, so the flags are drained a single time.
    const std::string message = glErrorMessage(what);
    if (!message.empty()) {
        report.warning({"ERROR", message});
    }
    return message.empty();
}
