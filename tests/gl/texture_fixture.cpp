/*
 * Prepares the GL context for a texture test and reads back what GL holds for the texture bound to
 * GL_TEXTURE_2D, so callers bind first.
 */
#include "tests/gl/texture_fixture.h"

void TextureGlTest::SetUp() {
    HeadlessGlTest::SetUp();
    // A fatal failure in the base only leaves its own SetUp, so it is tested here before probing.
    if (HasFatalFailure()) {
        return;
    }
    ASSERT_TRUE(probeCaps());
}

GLint levelParameter(int level, GLenum name) {
    GLint value = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, name, &value);
    return value;
}

GLint textureParameter(GLenum name) {
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
    return value;
}

std::vector<std::vector<uint8_t>> storedLevels() {
    std::vector<std::vector<uint8_t>> levels;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (int level = 0;; ++level) {
        const GLint w = levelParameter(level, GL_TEXTURE_WIDTH);
        const GLint h = levelParameter(level, GL_TEXTURE_HEIGHT);
        // An undefined level has width 0: a full 8 x 4 chain ends at level 4.
        if (w == 0 || h == 0) {
            break;
        }
        std::vector<uint8_t> texels(size_t(w) * size_t(h) * 4);
        glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        levels.push_back(std::move(texels));
    }
    return levels;
}
