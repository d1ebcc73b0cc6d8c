/*
 * Draws a list of placed strings in list order, setting the current GL colour before each one, so
 * that no item inherits the colour of the one before; the last item's colour stays set afterwards.
 */
#include "scene/text_drawing.h"

#include <GL/gl.h>

#include "font/bitmap_font.h"

void drawTextItems(BitmapFont& font, const std::vector<TextItem>& items) {
    for (const TextItem& item : items) {
        glColor3f(item.colour.red, item.colour.green, item.colour.blue);
        if (item.atPixel) {
            font.printAtPixel(item.column, item.row, item.text.c_str(), item.set, item.scaleX,
                              item.scaleY);
        } else if (item.scaleX != 1.0f || item.scaleY != 1.0f) {
            font.printScaled(item.column, item.row, item.text.c_str(), item.set, item.scaleX,
                             item.scaleY);
        } else {
            font.printAt(item.column, item.row, item.text.c_str(), item.set);
        }
    }
}
