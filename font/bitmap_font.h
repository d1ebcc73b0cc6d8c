#pragma once
// On-screen text from one glyph sheet: 256 display lists, one textured 16 x 16 quad per glyph,
// drawn on a fixed 800 x 600 plane (origin at the lower left) whatever the window size. The
// sheet is a 16 x 16 grid of cells counted from the top left; its upper half is glyph set 0,
// its lower half set 1, each starting with the space character (code 32).
//
// Text goes either on a grid of character cells (11 units wide, 16 high; line 0 at the top) or
// at a point of the plane with a scale. The print operations bind the sheet but neither enable
// texturing nor set a colour or texture environment: the caller does.

#include <GL/gl.h>

#include <string>

#include "gl/gl_caps.h"
#include "gl/gl_names.h"
#include "gl/texture.h"
#include "platform/load_report.h"

class BitmapFont {
  public:
    // Loads the sheet and builds the lists. A sheet that cannot be read is reported by the
    // texture load; lists GL cannot give or refuses with an error are reported here. Either
    // way no list is kept and loaded() is false.
    BitmapFont(const std::string& fileName, const GlCaps& caps, LoadReport& report);
    // Deletes the lists and the sheet; the rendering context must still be current.
    ~BitmapFont();
    BitmapFont(const BitmapFont&) = delete;
    BitmapFont& operator=(const BitmapFont&) = delete;

    // One string on the grid with the whole set-up and restore around it.
    void print(int column, int line, const char* text, int set);

    // A batch: beginText, any number of the three below, endText. Afterwards (as after print)
    // blending is off, depth testing on, the model-view matrix mode selected and the sheet bound.
    void beginText();
    void endText();
    void printAt(int column, int line, const char* text, int set);
    void printScaled(int column, int line, const char* text, int set, float scaleX, float scaleY);
    // The first glyph's lower-left corner at (x, y) of the 800 x 600 plane.
    void printAtPixel(int x, int y, const char* text, int set, float scaleX, float scaleY);

    // First of 256 consecutive lists; 0 when none were made.
    GLuint listBase() const { return lists.first(); }
    bool loaded() const { return listBase() != 0; }
    Texture texture;

  private:
    GlDisplayLists lists;
    void drawString(const char* text, int set) const;
};

// Glyph index of a character in a set (0, or anything above as 1); -1 for characters the font
// does not hold, which are skipped without advancing.
int glyphIndex(unsigned char code, int set);
