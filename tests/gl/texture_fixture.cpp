#include "tests/gl/texture_fixture.h"

void TextureGlTest::SetUp() {
    HeadlessGlTest::SetUp();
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
