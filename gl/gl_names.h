#pragma once
// Owners of OpenGL names: each deletes what it holds when it goes, so no path through a
// constructor or a reload can leak a name. The context that made a name must still be current
// when its owner is destroyed or reset.

#include <GL/gl.h>
#include <GL/glu.h>

#include <utility>

// One texture object.
class GlTextureName {
  public:
    GlTextureName() = default;
    ~GlTextureName() { reset(); }
    GlTextureName(GlTextureName&& other) noexcept : name(std::exchange(other.name, 0)) {}
    GlTextureName& operator=(GlTextureName&& other) noexcept {
        if (this != &other) {
            reset();
            name = std::exchange(other.name, 0);
        }
        return *this;
    }
    GlTextureName(const GlTextureName&) = delete;
    GlTextureName& operator=(const GlTextureName&) = delete;

    // Deletes the old object and makes a new one.
    void generate() {
        reset();
        glGenTextures(1, &name);
    }
    void reset() {
        if (name != 0) {
            glDeleteTextures(1, &name);
            name = 0;
        }
    }
    GLuint get() const { return name; }

  private:
    GLuint name = 0;
};

// A run of consecutive display lists.
class GlDisplayLists {
  public:
    GlDisplayLists() = default;
    ~GlDisplayLists() { reset(); }
    GlDisplayLists(const GlDisplayLists&) = delete;
    GlDisplayLists& operator=(const GlDisplayLists&) = delete;

    // Deletes the old run and makes count new lists; false when GL has none to give.
    bool generate(GLsizei count) {
        reset();
        base = glGenLists(count);
        size = base != 0 ? count : 0;
        return base != 0;
    }
    void reset() {
        if (base != 0) {
            glDeleteLists(base, size);
            base = 0;
            size = 0;
        }
    }
    GLuint first() const { return base; }

  private:
    GLuint base = 0;
    GLsizei size = 0;
};

// A GLU quadric; null when GLU could not make one.
class GlQuadric {
  public:
    GlQuadric() : quadric(gluNewQuadric()) {}
    ~GlQuadric() {
        if (quadric != nullptr) {
            gluDeleteQuadric(quadric);
        }
    }
    GlQuadric(const GlQuadric&) = delete;
    GlQuadric& operator=(const GlQuadric&) = delete;
    GLUquadric* get() const { return quadric; }

  private:
    GLUquadric* quadric;
};
