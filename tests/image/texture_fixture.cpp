/*
 * Starts each texture test with a GL context, freshly queried capabilities and a cleared
 * load-failure flag, and reads parameters of the 2D texture that is currently bound.
 */
#include "tests/image/texture_fixture.h"

#include "app/gl_caps.h"
#include "app/shell_state.h"

void TextureGlTest::SetUp() {
    HeadlessGlTest::SetUp();
    ASSERT_TRUE(queryGlCaps());
    loadFailed = false;
}

void TextureGlTest::TearDown() {
    loadFailed = false;
    HeadlessGlTest::TearDown();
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
