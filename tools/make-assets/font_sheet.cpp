#include "tools/make-assets/font_sheet.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/file_handle.h"

namespace {

constexpr int firstCode = 32;
constexpr int lastCode = 126;  // 127 (delete) has no picture and keeps an empty cell
constexpr int inkSide = fontCellSide - 2 * fontCellMargin;
// The widest ink a glyph may have. Every glyph's ink starts at or after the cell margin, so
// with ink at most one column narrower than the advance a column stays free between letters.
constexpr int maxInkWidth = fontAdvance - 1;
// DejaVu Sans Mono takes a few hundred KiB; a font file beyond this is refused unread.
constexpr uint64_t maxFontBytes = uint64_t{64} << 20;

struct FreeTypeLibrary {
    FT_Library library = nullptr;
    ~FreeTypeLibrary() {
        if (library) {
            FT_Done_FreeType(library);
        }
    }
};

struct FreeTypeFace {
    FT_Face face = nullptr;
    ~FreeTypeFace() {
        if (face) {
            FT_Done_Face(face);
        }
    }
};

// Where the ink of one rendered glyph lies relative to the pen and the baseline, in pixels
// (y grows downward, as in the bitmap).
struct InkBox {
    int left, right, top, bottom;  // right and bottom exclusive
};

bool inkBoxOf(FT_Face face, int code, InkBox& box) {
    if (FT_Load_Char(face, static_cast<FT_ULong>(code), FT_LOAD_RENDER) != 0) {
        return false;
    }
    const FT_GlyphSlot glyph = face->glyph;
    box.left = glyph->bitmap_left;
    box.right = glyph->bitmap_left + static_cast<int>(glyph->bitmap.width);
    box.top = -glyph->bitmap_top;
    box.bottom = -glyph->bitmap_top + static_cast<int>(glyph->bitmap.rows);
    return true;
}

// The extent of every printable glyph of the face at the current size, merged.
bool unionInkBox(FT_Face face, InkBox& all) {
    all = InkBox{1 << 20, -(1 << 20), 1 << 20, -(1 << 20)};
    for (int code = firstCode + 1; code <= lastCode; ++code) {
        InkBox box;
        if (!inkBoxOf(face, code, box)) {
            return false;
        }
        if (box.right <= box.left) {
            continue;
        }
        all.left = std::min(all.left, box.left);
        all.right = std::max(all.right, box.right);
        all.top = std::min(all.top, box.top);
        all.bottom = std::max(all.bottom, box.bottom);
    }
    return true;
}

// Picks the largest pixel size at which every glyph fits its ink area. The horizontal em may
// exceed the vertical one a little: the cell is taller than the advance is wide, and slightly
// broadened letters read better at 11 units than small square ones.
bool fitFace(FT_Face face, InkBox& extent) {
    for (int height = 2 * fontCellSide; height >= 6; --height) {
        for (int width = height * 5 / 4; width >= height; --width) {
            if (FT_Set_Pixel_Sizes(face, static_cast<FT_UInt>(width),
                                   static_cast<FT_UInt>(height)) != 0 ||
                !unionInkBox(face, extent)) {
                return false;
            }
            if (extent.bottom - extent.top <= inkSide &&
                extent.right - extent.left <= maxInkWidth) {
                return true;
            }
        }
    }
    return false;
}

bool renderSet(FT_Library library, const std::string& fontFile, int set, Image& sheet,
               std::string& error) {
    // Read through the one way inputs are opened, so that a FIFO or a device under the font's
    // name is refused at once; FreeType's own open would wait on a FIFO for ever. The bytes
    // must outlive the face.
    std::vector<uint8_t> bytes;
    std::string reason;
    if (!readRegularFile(fontFile, maxFontBytes, bytes, reason)) {
        error = "cannot read the font " + fontFile + ": " + reason;
        return false;
    }
    FreeTypeFace face;
    if (FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0,
                           &face.face) != 0) {
        error = "cannot load the font " + fontFile;
        return false;
    }
    InkBox extent;
    if (!fitFace(face.face, extent)) {
        error = "the glyphs of " + fontFile + " do not fit a 16 x 16 cell";
        return false;
    }
    // One pen position and baseline for the whole set, so letters line up in a string.
    const int penX = fontCellMargin - extent.left;
    const int baseline = fontCellMargin - extent.top;
    for (int code = firstCode + 1; code <= lastCode; ++code) {
        if (FT_Load_Char(face.face, static_cast<FT_ULong>(code), FT_LOAD_RENDER) != 0) {
            error = "cannot render character " + std::to_string(code) + " of " + fontFile;
            return false;
        }
        const FT_GlyphSlot glyph = face.face->glyph;
        const FontCell cell = fontCellOf(code, set);
        const int cellLeft = cell.column * fontCellSide;
        const int cellTop = cell.row * fontCellSide;
        for (unsigned y = 0; y < glyph->bitmap.rows; ++y) {
            for (unsigned x = 0; x < glyph->bitmap.width; ++x) {
                const uint8_t ink = glyph->bitmap.buffer[y * glyph->bitmap.pitch + x];
                const int sheetX = cellLeft + penX + glyph->bitmap_left + static_cast<int>(x);
                const int sheetTop = cellTop + baseline - glyph->bitmap_top + static_cast<int>(y);
                // Image rows count from the bottom of the picture.
                const int sheetRow = fontSheetSide - 1 - sheetTop;
                uint8_t* pixel = &sheet.pixels[(static_cast<size_t>(sheetRow) * fontSheetSide +
                                                static_cast<size_t>(sheetX)) *
                                               3];
                pixel[0] = pixel[1] = pixel[2] = ink;
            }
        }
    }
    return true;
}

}  // namespace

FontCell fontCellOf(int code, int set) {
    const int glyph = code - firstCode + 128 * set;
    return FontCell{glyph % 16, glyph / 16};
}

Image renderFontSheet(const std::string& boldFontFile, const std::string& regularFontFile,
                      std::string& error) {
    FreeTypeLibrary freeType;
    if (FT_Init_FreeType(&freeType.library) != 0) {
        error = "cannot start FreeType";
        return Image{};
    }
    Image sheet;
    sheet.components = 3;
    sheet.width = fontSheetSide;
    sheet.height = fontSheetSide;
    sheet.pixels.assign(static_cast<size_t>(fontSheetSide) * fontSheetSide * 3, 0);
    if (!renderSet(freeType.library, boldFontFile, 0, sheet, error) ||
        !renderSet(freeType.library, regularFontFile, 1, sheet, error)) {
        return Image{};
    }
    return sheet;
}
