/*
 * Turns OpenGL errors into test failures, or collects them while a test expects some. install
 * registers forwardMessage with the watch's address; the driver then calls it for each message,
 * and onMessage drops, stores or reports it. ExpectedGlErrors only switches where the stored ones
 * go.
 */
#include "tests/support/gl_error_watch.h"

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>

#include "tests/support/test_platform.h"

namespace {

void APIENTRY forwardMessage(GLenum source, GLenum type, GLuint, GLenum, GLsizei,
                             const GLchar* message, const void* watch) {
    // The pointer is the one install passed, so the watch must neither move nor die while the
    // callback can still run.
    static_cast<GlErrorWatch*>(const_cast<void*>(watch))->onMessage(source, type, message);
}

bool offersKhrDebug() {
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (extensions == nullptr) {
        return false;
    }
    const size_t length = std::strlen("GL_KHR_debug");
    // The name has to stand as a whole word in the space-separated list. A longer name that merely
    // contains it is passed over and the search goes on one character later.
    for (const char* at = std::strstr(extensions, "GL_KHR_debug"); at != nullptr;
         at = std::strstr(at + 1, "GL_KHR_debug")) {
        const bool startsWord = at == extensions || at[-1] == ' ';
        const bool endsWord = at[length] == ' ' || at[length] == '\0';
        if (startsWord && endsWord) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool GlErrorWatch::install(const Resolve& resolve) {
    const auto setCallback =
        reinterpret_cast<PFNGLDEBUGMESSAGECALLBACKPROC>(resolve("glDebugMessageCallback"));
    if (!offersKhrDebug() || setCallback == nullptr) {
        ADD_FAILURE() << "the test's OpenGL context offers no GL_KHR_debug, so its GL errors "
                         "would go unseen";
        return false;
    }
    // Errors from before the callback (none are expected) would otherwise wait for the first
    // glGetError of the code under test and be blamed on it.
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        ADD_FAILURE() << "OpenGL error 0x" << std::hex << error
                      << " before the test's context was watched";
    }
    glEnable(GL_DEBUG_OUTPUT);
    glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    setCallback(forwardMessage, this);
    return true;
}

void GlErrorWatch::onMessage(unsigned source, unsigned type, const char* message) {
    // The compiler's own messages are the shader logs, which the code under test reads.
    if (type != GL_DEBUG_TYPE_ERROR || source == GL_DEBUG_SOURCE_SHADER_COMPILER) {
        return;
    }
    if (collected != nullptr) {
        collected->push_back(message);
        return;
    }
    ADD_FAILURE() << "OpenGL error: " << message;
}

ExpectedGlErrors::ExpectedGlErrors(TestPlatform& platform)
    : watch(platform.glErrors), outer(platform.glErrors.collected) {
    // The driver's errors now land in this object's own list. The previous target is put back at
    // the end, so these scopes can nest as long as the inner one ends first.
    watch.collected = &messages;
}

ExpectedGlErrors::~ExpectedGlErrors() {
    watch.collected = outer;
}
