#include "font/bitmap_font.h"

#include "gl/gl_errors.h"

namespace {
constexpr int glyphCount = 256;
constexpr int glyphsPerSet = 128;
constexpr int firstCode = 32;  // each set starts with the space
constexpr int lastCode = 127;  // and holds the printable codes up to here
constexpr int glyphSize = 16;  // units of the text plane
constexpr int glyphAdvance = 11;
constexpr float cell = 1.0f / 16.0f;  // one cell of the sheet in texture coordinates
constexpr int planeWidth = 800;
constexpr int planeHeight = 600;
constexpr int topLineBottom = planeHeight - glyphSize;

void buildGlyph(GLuint list, int glyph) {
    const float u = static_cast<float>(glyph % 16) / 16.0f;
    const float v = 1.0f - static_cast<float>(glyph / 16) / 16.0f;
    glNewList(list, GL_COMPILE);
    glBegin(GL_QUADS);
    glTexCoord2f(u, v - cell);
    glVertex2i(0, 0);
    glTexCoord2f(u + cell, v - cell);
    glVertex2i(glyphSize, 0);
    glTexCoord2f(u + cell, v);
    glVertex2i(glyphSize, glyphSize);
    glTexCoord2f(u, v);
    glVertex2i(0, glyphSize);
    glEnd();
    glTranslatef(glyphAdvance, 0, 0);
    glEndList();
}

void moveToGridCell(int column, int line) {
    glTranslatef(static_cast<float>(glyphAdvance * column),
                 static_cast<float>(topLineBottom - glyphSize * line), 0);
}
}  // namespace

int glyphIndex(unsigned char code, int set) {
    if (code < firstCode || code > lastCode) {
        return -1;
    }
    return code - firstCode + (set > 0 ? glyphsPerSet : 0);
}

BitmapFont::BitmapFont(const std::string& fileName, const GlCaps& caps, LoadReport& report) {
    TextureOptions options;
    options.filter = TextureFilter::MipmapNearest;
    if (!texture.load(fileName, options, caps, report)) {
        return;
    }
    const std::string what = "the 256 display lists of the font " + fileName;
    setAsideEarlierGlErrors(what, report);
    if (!lists.generate(glyphCount)) {
        const std::string refusal = glErrorMessage(what);
        report.failure({"ERROR", refusal.empty() ? "OpenGL made none of " + what : refusal});
        return;
    }
    glBindTexture(GL_TEXTURE_2D, texture.name());
    for (int i = 0; i < glyphCount; ++i) {
        buildGlyph(listBase() + i, i);
    }
    // A glyph list GL did not take would draw nothing, or half a glyph.
    if (!checkGlErrors(what, report)) {
        lists.reset();
    }
}

BitmapFont::~BitmapFont() = default;

void BitmapFont::drawString(const char* text, int set) const {
    if (!loaded() || text == nullptr) {
        return;
    }
    // Only the characters the sheet holds reach glCallLists: any other byte would name a list
    // outside this font's 256 (or the other set's glyphs), so it is dropped, advance and all.
    // The offset is the first code's glyph, so a character's own code selects its list.
    const int selected = set > 0 ? 1 : 0;
    glListBase(listBase() - firstCode + glyphsPerSet * selected);
    GLbyte chunk[256];
    GLsizei length = 0;
    for (const char* c = text; *c; ++c) {
        if (glyphIndex(static_cast<unsigned char>(*c), selected) < 0) {
            continue;
        }
        chunk[length++] = static_cast<GLbyte>(*c);
        if (length == static_cast<GLsizei>(sizeof chunk)) {
            glCallLists(length, GL_BYTE, chunk);
            length = 0;
        }
    }
    if (length > 0) {
        glCallLists(length, GL_BYTE, chunk);
    }
}

void BitmapFont::print(int column, int line, const char* text, int set) {
    beginText();
    glLoadIdentity();
    moveToGridCell(column, line);
    drawString(text, set);
    endText();
}

void BitmapFont::beginText() {
    // Black texels leave the background, bright ones cover it.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_COLOR);
    glEnable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, texture.name());
    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, planeWidth, 0, planeHeight, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
}

void BitmapFont::endText() {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
}

void BitmapFont::printAt(int column, int line, const char* text, int set) {
    glLoadIdentity();
    moveToGridCell(column, line);
    drawString(text, set);
}

void BitmapFont::printScaled(int column, int line, const char* text, int set, float scaleX,
                             float scaleY) {
    glLoadIdentity();
    moveToGridCell(column, line);
    glScalef(scaleX, scaleY, 1);
    drawString(text, set);
}

void BitmapFont::printAtPixel(int x, int y, const char* text, int set, float scaleX, float scaleY) {
    glLoadIdentity();
    glTranslatef(static_cast<float>(x), static_cast<float>(y), 0);
    glScalef(scaleX, scaleY, 1);
    drawString(text, set);
}
