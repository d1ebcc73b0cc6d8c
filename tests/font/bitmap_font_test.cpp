/*
 * Checks the bitmap font against a real GL context: which cell of the sheet a character takes,
 * where its quad lands, how it blends, which GL state it leaves and how long its lists live. The
 * fixture writes a small generated sheet to disk, and the tests build their fonts from it.
 * Placement is checked in GL feedback mode, which returns corners and texture coordinates instead
 * of drawing pixels; blending is checked on pixels read back. Fonts are locals of the tests, so
 * they are destroyed while the context still exists.
 */
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "font/bitmap_font.h"
#include "gl/gl_caps.h"
#include "image/image.h"
#include "platform/load_report.h"
#include "scene/dialog_report.h"
#include "tests/support/gl_error_watch.h"
#include "tests/support/headless_gl.h"
#include "tests/support/temp_dir.h"

namespace {
// A glyph as feedback reports it: its rectangle on the text plane and the texture
// coordinates at its lower-left and upper-right corners.
struct DrawnGlyph {
    // In plane units, with y growing upwards, so the top line of text has the largest values.
    float left, bottom, right, top;
    float lowerLeftS, lowerLeftT, upperRightS, upperRightT;
};

// The text plane fills the pbuffer one unit to a pixel.
class BitmapFontTest : public HeadlessGlTest {
  protected:
    // The expected positions depend on this size: a 16-unit glyph on the top line has its bottom
    // at 600 - 16 = 584.
    BitmapFontTest() : HeadlessGlTest(800, 600) {}

    void SetUp() override {
        // Comes first, since the probe and the GL calls below need a current context.
        HeadlessGlTest::SetUp();
        ASSERT_TRUE(probeCaps());
        // A folder of the test's own: ctest runs the cases of this file side by side.
        sheetPath = sheetFolder.path() + "/font.bmp";
        ASSERT_TRUE(writeBmp(glyphSheet(), sheetPath));
        glViewport(0, 0, 800, 600);
        glEnable(GL_TEXTURE_2D);
    }

    void TearDown() override { HeadlessGlTest::TearDown(); }

    // Black everywhere but glyph 33 ('A' of set 0): a white upper half over a coloured lower
    // half, so that the cell and its orientation both show on screen.
    static Image glyphSheet() {
        // 256x256 texels make 16 columns by 16 rows of 16x16 cells.
        Image sheet;
        sheet.components = 3;
        sheet.width = 256;
        sheet.height = 256;
        sheet.pixels.assign(256 * 256 * 3, 0);
        // 33 = 2 * 16 + 1, so the glyph sits in row 2 and column 1, both counted from 0.
        const int column = 1;
        const int rowFromTop = 2;
        for (int y = 0; y < 16; ++y) {
            // The cell's top line, y = 0, lands in row 255 - 32 = 223 and its last, y = 15, in row
            // 208.
            const int imageRow = 255 - (rowFromTop * 16 + y);  // rows are stored bottom-up
            for (int x = 0; x < 16; ++x) {
                uint8_t* pixel = &sheet.pixels[(imageRow * 256 + column * 16 + x) * 3];
                const bool upperHalf = y < 8;
                // The lower half has a different value in each channel, so that swapped channels
                // would show in the pixel test.
                pixel[0] = upperHalf ? 255 : 64;
                pixel[1] = upperHalf ? 255 : 128;
                pixel[2] = upperHalf ? 255 : 192;
            }
        }
        return sheet;
    }

    // Runs draw in feedback mode and turns the recorded polygons into one DrawnGlyph per quad, in
    // drawing order. The framebuffer is not touched.
    static std::vector<DrawnGlyph> feedback(const std::function<void()>& draw) {
        std::vector<GLfloat> buffer(100000);
        // GL wants the buffer before it enters feedback mode, and writes to it until the mode is
        // left, so the vector must keep its size.
        glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
        glRenderMode(GL_FEEDBACK);
        draw();
        // Leaving the mode returns the number of floats written, or a negative number when the
        // buffer was too small. The loop below then does not run and the result is empty.
        const GLint count = glRenderMode(GL_RENDER);
        EXPECT_GE(count, 0);
        // Gather the corners of each polygon, then merge the triangles of each quad.
        std::vector<std::vector<const GLfloat*>> polygons;
        // A polygon is recorded as its token, its corner count and 11 floats for each corner: x,
        // y, z, four of colour and four of texture coordinates. A triangle thus takes 2 + 33 = 35
        // floats and a quad 2 + 44 = 46.
        for (GLint i = 0; i < count;) {
            const GLint token = static_cast<GLint>(buffer[i++]);
            // Other tokens have records of other lengths, so the walk cannot go on past one.
            if (token != GL_POLYGON_TOKEN) {
                ADD_FAILURE() << "unexpected feedback token " << token;
                break;
            }
            const GLint corners = static_cast<GLint>(buffer[i++]);
            polygons.emplace_back();
            for (GLint k = 0; k < corners; ++k, i += 11) {
                polygons.back().push_back(&buffer[i]);
            }
        }
        // GL may report a quad whole or as two triangles; the first polygon decides for the whole
        // buffer. "AB" gives two polygons in the first case and four, taken in pairs, in the
        // second.
        const size_t perGlyph = !polygons.empty() && polygons[0].size() == 3 ? 2 : 1;
        std::vector<DrawnGlyph> glyphs;
        for (size_t p = 0; p + perGlyph <= polygons.size(); p += perGlyph) {
            std::vector<const GLfloat*> corners;
            for (size_t k = 0; k < perGlyph; ++k) {
                corners.insert(corners.end(), polygons[p + k].begin(), polygons[p + k].end());
            }
            // The bounds start inside out, so that the first corner replaces all four.
            DrawnGlyph glyph{1e9f, 1e9f, -1e9f, -1e9f, 0, 0, 0, 0};
            for (const GLfloat* v : corners) {
                glyph.left = std::min(glyph.left, v[0]);
                glyph.bottom = std::min(glyph.bottom, v[1]);
                glyph.right = std::max(glyph.right, v[0]);
                glyph.top = std::max(glyph.top, v[1]);
            }
            for (const GLfloat* v : corners) {
                // Exact comparison works because the bounds were copied from these same floats. A
                // corner shared by two triangles just sets the same values twice.
                if (v[0] == glyph.left && v[1] == glyph.bottom) {
                    glyph.lowerLeftS = v[7];
                    glyph.lowerLeftT = v[8];
                }
                if (v[0] == glyph.right && v[1] == glyph.top) {
                    glyph.upperRightS = v[7];
                    glyph.upperRightT = v[8];
                }
            }
            glyphs.push_back(glyph);
        }
        return glyphs;
    }

    TempDir sheetFolder;
    std::string sheetPath;
    // Where the fonts of the tests that expect their sheet to load report.
    RecordingReport report;
};

// The tolerance allows for rounding in the matrix and viewport transforms.
void expectRectangle(const DrawnGlyph& glyph, float left, float bottom, float width, float height) {
    EXPECT_NEAR(glyph.left, left, 1e-3f);
    EXPECT_NEAR(glyph.bottom, bottom, 1e-3f);
    EXPECT_NEAR(glyph.right - glyph.left, width, 1e-3f);
    EXPECT_NEAR(glyph.top - glyph.bottom, height, 1e-3f);
}

// Texture t runs upwards while sheet rows count downwards: row 2 spans t from 13/16 to 14/16.
void expectCell(const DrawnGlyph& glyph, int column, int rowFromTop) {
    EXPECT_FLOAT_EQ(glyph.lowerLeftS, column / 16.0f);
    EXPECT_FLOAT_EQ(glyph.upperRightS, (column + 1) / 16.0f);
    EXPECT_FLOAT_EQ(glyph.lowerLeftT, (15 - rowFromTop) / 16.0f);
    EXPECT_FLOAT_EQ(glyph.upperRightT, (16 - rowFromTop) / 16.0f);
}
}  // namespace

TEST(GlyphIndex, MapsBothSetsAndDropsWhatTheSheetDoesNotHold) {
    struct Case {
        int code;
        int set;
        int glyph;
    };
    // The table expects code - 32 for set 0 and 128 more for any other set: 'A' is 65 - 32 = 33,
    // or 161 in sets 1 and 5. Codes below 32 or above 127 give -1 in both sets.
    const Case cases[] = {
        {' ', 0, 0},   {'A', 0, 33},  {'A', 1, 161}, {'A', 5, 161}, {127, 0, 95},
        {127, 1, 223}, {' ', 1, 128}, {31, 0, -1},   {31, 1, -1},   {0, 1, -1},
        {128, 0, -1},  {159, 1, -1},  {160, 1, -1},  {200, 1, -1},  {255, 0, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(glyphIndex(static_cast<unsigned char>(c.code), c.set), c.glyph)
            << "code " << c.code << " set " << c.set;
    }
}

TEST_F(BitmapFontTest, GlyphsComeFromTheirCellOfTheSheet) {
    BitmapFont font(sheetPath, caps, report);
    ASSERT_FALSE(report.failed());
    struct Case {
        const char* text;
        int set;
        int column;
        int rowFromTop;
    };
    // Column and row are the glyph number split by 16: 161 = 10 * 16 + 1, and code 127 in set 1 is
    // 223 = 13 * 16 + 15.
    const Case cases[] = {
        {"A", 0, 1, 2}, {"A", 1, 1, 10}, {"A", 5, 1, 10}, {" ", 0, 0, 0}, {"\x7f", 1, 15, 13}};
    for (const Case& c : cases) {
        const auto glyphs = feedback([&] { font.print(0, 0, c.text, c.set); });
        ASSERT_EQ(glyphs.size(), 1u) << c.text << " set " << c.set;
        expectRectangle(glyphs[0], 0, 584, 16, 16);
        expectCell(glyphs[0], c.column, c.rowFromTop);
    }
}

TEST_F(BitmapFontTest, PlacesTextOnTheGridAndAtAPoint) {
    BitmapFont font(sheetPath, caps, report);
    ASSERT_FALSE(report.failed());

    auto onGrid = feedback([&] { font.print(2, 3, "AB", 0); });
    ASSERT_EQ(onGrid.size(), 2u);
    expectRectangle(onGrid[0], 22, 536, 16, 16);
    expectRectangle(onGrid[1], 33, 536, 16, 16);
    expectCell(onGrid[1], 2, 2);

    auto batch = feedback([&] {
        font.beginText();
        font.printAt(0, 36, "A", 0);  // the bottom line of the plane
        // Scaling changes the quad and the advance but not the starting point: column 1 stays at x
        // = 11, and the next glyph follows 2 * 11 = 22 later, at 33.
        font.printScaled(1, 0, "AB", 0, 2, 0.5f);
        // The point is the lower-left corner of the first glyph; at scale 3 the advance is 33,
        // from 120 to 153.
        font.printAtPixel(120, 400, "AB", 1, 3, 3);
        font.endText();
    });
    ASSERT_EQ(batch.size(), 5u);
    expectRectangle(batch[0], 0, 8, 16, 16);
    expectRectangle(batch[1], 11, 584, 32, 8);
    expectRectangle(batch[2], 33, 584, 32, 8);
    expectRectangle(batch[3], 120, 400, 48, 48);
    expectRectangle(batch[4], 153, 400, 48, 48);
    expectCell(batch[3], 1, 10);
}

TEST_F(BitmapFontTest, CharactersOutsideTheFontDrawNothingAndDoNotAdvance) {
    BitmapFont font(sheetPath, caps, report);
    ASSERT_FALSE(report.failed());
    for (int set : {0, 1}) {
        const auto glyphs = feedback([&] {
            // The literal is split because a hex escape swallows any hex digits after it, and B
            // and C are such digits.
            font.print(0, 0,
                       "A\x01\x1f"
                       "B\x80\x9f\xa0\xc8\xff"
                       "C",
                       set);
        });
        ASSERT_EQ(glyphs.size(), 3u) << "set " << set;
        for (int i = 0; i < 3; ++i) {
            // The dropped characters leave no gap: A, B and C stand at 0, 11 and 22.
            expectRectangle(glyphs[i], 11.0f * i, 584, 16, 16);
            // The second set begins 128 glyphs later, which is 8 rows further down the sheet.
            expectCell(glyphs[i], 1 + i, 2 + 8 * set);
        }
    }
    EXPECT_TRUE(feedback([&] { font.print(0, 0, "", 0); }).empty());
    // A null text is accepted and draws nothing, like an empty one.
    EXPECT_TRUE(feedback([&] { font.print(0, 0, nullptr, 0); }).empty());
}

TEST_F(BitmapFontTest, BlackTexelsKeepTheBackgroundAndBrightOnesCoverIt) {
    BitmapFont font(sheetPath, caps, report);
    ASSERT_FALSE(report.failed());
    glClearColor(100 / 255.0f, 100 / 255.0f, 100 / 255.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // White, so that the current colour does not tint the texels.
    glColor3f(1, 1, 1);
    font.print(0, 0, "A ", 0);  // 'A' at x 0..16 of the top line, then a black cell

    auto expectPixel = [&](int x, int y, int r, int g, int b, const char* what) {
        const auto pixel = readPixel(x, y);
        EXPECT_NEAR(pixel[0], r, 2) << what;
        EXPECT_NEAR(pixel[1], g, 2) << what;
        EXPECT_NEAR(pixel[2], b, 2) << what;
    };
    // source + background x (1 - source)
    expectPixel(5, 597, 255, 255, 255, "upper half of the glyph");
    // Red is 64 + 100 x 191/255 = 139, green 128 + 100 x 127/255 = 178 and blue 192 + 100 x 63/255
    // = 217.
    expectPixel(5, 586, 139, 178, 217, "lower half of the glyph");
    // The space's quad covers x 11 to 27, so 24 lies beyond the 'A' and within the black cell.
    expectPixel(24, 592, 100, 100, 100, "the space");
    expectPixel(5, 560, 100, 100, 100, "below the line");
}

TEST_F(BitmapFontTest, PrintAndEndTextLeaveTheSameStateBehind) {
    BitmapFont font(sheetPath, caps, report);
    ASSERT_FALSE(report.failed());
    GLuint other = 0;
    glGenTextures(1, &other);

    struct Case {
        const char* name;
        std::function<void()> draw;
    };
    const Case cases[] = {
        {"print", [&] { font.print(3, 4, "Hello", 0); }},
        {"print of nothing", [&] { font.print(3, 4, "", 1); }},
        {"batch",
         [&] {
             // The blending and depth state is looked at inside the batch, since endText changes
             // it again.
             font.beginText();
             GLint source = 0;
             GLint destination = 0;
             glGetIntegerv(GL_BLEND_SRC, &source);
             glGetIntegerv(GL_BLEND_DST, &destination);
             EXPECT_EQ(source, GL_SRC_ALPHA);
             EXPECT_EQ(destination, GL_ONE_MINUS_SRC_COLOR);
             EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
             font.printAt(0, 0, "x", 0);
             font.printScaled(0, 1, "y", 1, 2, 2);
             font.printAtPixel(5, 5, "z", 0, 1, 1);
             font.endText();
         }},
    };
    for (const Case& c : cases) {
        // Each case starts from the opposite of what is expected afterwards: blending on, depth
        // test off, another texture bound and the texture matrix selected. State left alone by the
        // font would therefore fail the checks.
        glEnable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        glBindTexture(GL_TEXTURE_2D, other);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glTranslatef(1, 2, 3);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(4, 5, 6);
        glMatrixMode(GL_TEXTURE);

        c.draw();

        EXPECT_FALSE(glIsEnabled(GL_BLEND)) << c.name;
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST)) << c.name;
        GLint mode = 0;
        GLint bound = 0;
        GLint depth = 0;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(mode, GL_MODELVIEW) << c.name;
        EXPECT_EQ(GLuint(bound), font.texture.name()) << c.name;
        GLfloat projection[16];
        GLfloat modelview[16];
        glGetFloatv(GL_PROJECTION_MATRIX, projection);
        glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
        // Matrices come back column by column, with the translation in elements 12 to 14. Finding
        // the values set above shows that the text's own matrices are gone.
        EXPECT_EQ(projection[12], 1) << c.name;
        EXPECT_EQ(projection[14], 3) << c.name;
        EXPECT_EQ(modelview[12], 4) << c.name;
        EXPECT_EQ(modelview[14], 6) << c.name;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
        // An untouched stack has depth 1, so a push without its pop would show here.
        EXPECT_EQ(depth, 1) << c.name;
        glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &depth);
        EXPECT_EQ(depth, 1) << c.name;
    }
    glDeleteTextures(1, &other);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(BitmapFontTest, OwnsTwoHundredFiftySixListsUntilDestroyed) {
    // Declared outside the block, because the names are asked about once more after the font is
    // destroyed.
    GLuint base = 0;
    {
        BitmapFont font(sheetPath, caps, report);
        ASSERT_FALSE(report.failed());
        base = font.listBase();
        ASSERT_NE(base, 0u);
        EXPECT_TRUE(glIsList(base));
        EXPECT_TRUE(glIsList(base + 255));
        EXPECT_FALSE(glIsList(base + 256));
    }
    EXPECT_FALSE(glIsList(base));
    EXPECT_FALSE(glIsList(base + 255));
}

TEST_F(BitmapFontTest, MissingSheetSetsTheFlagAndDrawsNothing) {
    // The demo's own report, so that the box it shows is the one checked below.
    DialogReport boxes(headless);
    const std::string missing = sheetFolder.path() + "/no_such_font.bmp";
    {
        BitmapFont font(missing, caps, boxes);
        EXPECT_TRUE(boxes.failed());
        EXPECT_EQ(font.listBase(), 0u);
        ASSERT_FALSE(headless.messages.empty());
        EXPECT_EQ(headless.messages.back().caption, "Nenájdený súbor");
        EXPECT_NE(headless.messages.back().text.find(missing), std::string::npos);
        // A font without its sheet can still be told to print, and the check after the block
        // expects no GL error from it.
        EXPECT_TRUE(feedback([&] { font.print(0, 0, "ABC", 0); }).empty());
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// While another display list is being compiled GL refuses to open the glyphs' lists: the font
// says so, naming its sheet, and keeps none of them.
TEST_F(BitmapFontTest, ListsGlRefusesAreReportedAndNoneIsKept) {
    DialogReport boxes(headless);
    const GLuint outer = glGenLists(1);
    glNewList(outer, GL_COMPILE);
    {
        // Stands before the font, so that it is in place when the constructor raises the error.
        ExpectedGlErrors expected(headless);
        BitmapFont font(sheetPath, caps, boxes);
        ASSERT_FALSE(expected.messages.empty());
        EXPECT_EQ(expected.messages[0], "GL_INVALID_OPERATION in glNewList");
        EXPECT_FALSE(font.loaded());
        EXPECT_EQ(font.listBase(), 0u);
    }
    // The first glyph's glEndList has closed the other list already.
    GLint open = 0;
    // The index is 0 when no list is open; calling glEndList then would be an error of its own and
    // fail the last check.
    glGetIntegerv(GL_LIST_INDEX, &open);
    if (open != 0) {
        glEndList();
    }
    EXPECT_TRUE(boxes.failed());
    // One box stands for the whole set of lists, not one for each glyph.
    ASSERT_EQ(headless.messages.size(), 1u);
    EXPECT_EQ(headless.messages[0].caption, "ERROR");
    EXPECT_EQ(
        headless.messages[0].text,
        "OpenGL error GL_INVALID_OPERATION in the 256 display lists of the font " + sheetPath);
    glDeleteLists(outer, 1);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
