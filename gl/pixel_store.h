#pragma once
// A pixel-store alignment set for the calls of one scope and put back as it was found when the
// scope ends, so that no upload or read-back leaves its rows' packing to whatever comes next.

#include <GL/gl.h>

class ScopedPixelAlignment {
  public:
    // parameter: GL_UNPACK_ALIGNMENT (uploads) or GL_PACK_ALIGNMENT (read-backs).
    ScopedPixelAlignment(GLenum parameter, GLint alignment) : which(parameter) {
        glGetIntegerv(which, &found);
        glPixelStorei(which, alignment);
    }
    ~ScopedPixelAlignment() { glPixelStorei(which, found); }
    ScopedPixelAlignment(const ScopedPixelAlignment&) = delete;
    ScopedPixelAlignment& operator=(const ScopedPixelAlignment&) = delete;

  private:
    GLenum which;
    GLint found = 4;
};
