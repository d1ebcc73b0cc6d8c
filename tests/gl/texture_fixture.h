#pragma once
// The headless context of the texture tests with the capabilities probed, and queries of the
// texture bound to GL_TEXTURE_2D.

#include <GL/gl.h>

#include <cstdint>
#include <vector>

#include "tests/support/headless_gl.h"

class TextureGlTest : public HeadlessGlTest {
  protected:
    void SetUp() override;
};

GLint levelParameter(int level, GLenum name);
GLint textureParameter(GLenum name);
// Every level of the bound texture as RGBA bytes, level 0 first.
std::vector<std::vector<uint8_t>> storedLevels();
