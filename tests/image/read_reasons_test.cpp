// Why a file yields no image, in the words the loaders pass on: what a file of another kind is,
// and where a damaged one goes wrong.

#include <gtest/gtest.h>

#include <filesystem>

#include "image/file_kind.h"
#include "image/image.h"
#include "image/kept_height_map.h"
#include "tests/image/file_builders.h"
#include "tests/image/image_files.h"
#include "tests/support/png_bytes.h"

namespace {
using Bytes = std::vector<uint8_t>;

// Takes the length from the string, so zero bytes inside it survive when the string was built with
// an explicit length, as the WebP sample is.
Bytes bytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// A 2 x 2 RGB picture, each row unfiltered.
PngPicture smallRgb() {
    // Colour type and bit depth keep the defaults of PngPicture. The depth4.png case relies on
    // that: it changes the depth alone and expects a complaint about colour type 2.
    PngPicture picture;
    picture.width = 2;
    picture.height = 2;
    // Two pixels of 3 bytes make a row of 6, so 12 noise bytes fill both rows. Each row then gains
    // a leading filter byte, which is what the filter.png case overwrites at index 0.
    picture.filteredRows = unfilteredRows(noiseBytes(12, 3), 6);
    return picture;
}

// The change is made before the file is encoded, so the chunk checksums cover the changed values
// and the reader gets as far as the field under test. The pixel rows are not rebuilt to match: a
// case that raises the sides still carries the 14 bytes of the 2 x 2 picture. A plain function
// pointer is enough because the lambdas passed in capture nothing.
Bytes pngWith(void (*change)(PngPicture&)) {
    PngPicture picture = smallRgb();
    change(picture);
    return pngFile(picture);
}

// The good small PNG with one byte changed or the file cut short.
Bytes changedPng(size_t offset, uint8_t value) {
    // The byte is changed after encoding, in contrast to pngWith, so the checksum of the chunk
    // around it no longer matches. The offset must lie inside the file and the value must differ
    // from the byte already there, or the file stays good.
    Bytes file = pngFile(smallRgb());
    file[offset] = value;
    return file;
}

// The length must not exceed that of the whole file, since resize would then append zeros instead
// of cutting.
Bytes cutPng(size_t length) {
    Bytes file = pngFile(smallRgb());
    file.resize(length);
    return file;
}

// The signature, then the IHDR chunk (25 bytes): the IDAT chunk starts at byte 33.
constexpr size_t idatOffset = 33;

// One file to write and the refusal expected for it. The cases share one scratch folder, and each
// is written just before it is read.
struct ReasonCase {
    // Serves as the file name too, so its ending decides which reader gets the bytes; it also
    // labels a failed expectation.
    const char* name;
    Bytes bytes;
    ImageFault fault;
    std::string reason;  // the whole reason, or its start where the decoder's words follow
    // Set to false where the reason ends in text from the decompressor, so that the test does not
    // depend on its exact wording.
    bool whole = true;
};

// Builds the expected text only. The fault is a separate field of the case, so a reason made here
// has to be paired with ImageFault::Unsupported, and one made by damaged() with
// ImageFault::Damaged.
std::string unsupported(const std::string& what) {
    return "its format is not supported: " + what;
}

std::string damaged(const std::string& what) {
    return "its data is damaged: " + what;
}

// The wrong-kind cases pair good or recognisable bytes with a name that does not fit them; the
// others keep the right ending and break one thing, so that no earlier check answers first. Sizes
// in the too-large reasons are rounded up to whole MiB: 16000 x 16000 x 3 is 768000000 bytes,
// about 732.4 MiB, and reads as 733.
std::vector<ReasonCase> reasonCases() {
    const Bytes gif = bytesOf("GIF89a\x02\x00\x02\x00\x80\x00\x00");
    // The explicit length of 16 keeps the zeros of the size field; without it the string would end
    // at the first of them and lose the WEBP mark.
    const Bytes webp = bytesOf(std::string("RIFF\x24\0\0\0WEBPVP8 ", 16) + std::string(24, 'x'));
    // Used whole under foreign names, and for its size: the IEND chunk is 12 bytes (length, type
    // and checksum, no data), so cutting 12 bytes removes exactly that chunk.
    const Bytes png = pngFile(smallRgb());
    // One row of 4 pixels at 24 bits, already a multiple of 4 bytes and so without BMP padding. A
    // 4 x 2 picture given this much ends after row 1 of 2.
    const Bytes row24(12, 1);
    const ImageFault U = ImageFault::Unsupported;
    const ImageFault D = ImageFault::Damaged;
    BmpFields topDown{4, -1, 24};
    // An 8-bit BMP needs a palette, so its case passes 1024 bytes, 256 entries of 4, and leaves
    // the compression as the thing to refuse.
    BmpFields rle{4, 1, 8};
    rle.compression = 1;
    // A stored block whose length and its complement disagree.
    Bytes stream = zlibStored(smallRgb().filteredRows);
    // In the stream come two zlib header bytes, one block header byte and two length bytes, so
    // byte 5 is the first of the complement. The chunk is built afterwards with a matching
    // checksum, which lets the fault through to the decompressor.
    stream[5] ^= 0xFF;
    const Bytes brokenStoredBlock = pngOfChunks({pngChunk("IHDR", pngHeaderData(2, 2, 8, 2)),
                                                 pngChunk("IDAT", stream), pngChunk("IEND", {})});
    // Computed rather than written out, so the expected text follows the encoder. It matches as
    // long as pngFile packs the rows with zlibStored as well.
    const std::string compressedSize = std::to_string(zlibStored(smallRgb().filteredRows).size());
    // The TGA cases count on these sizes. In rows.tga 9 bytes hold one row of 6 and half the next;
    // in greyrows.tga they hold two rows of 4 and one byte more. A run-length packet byte with its
    // high bit set repeats one pixel, its low bits plus one times: 0x81 gives 2 pixels and fills
    // the first row of early.tga, while 0x82 gives 3 where overrun.tga has 2.
    return {
        // Another kind of file under a picture's name, or under a name no reader takes.
        {"gif.png", gif, U, unsupported("it is a GIF picture, not a PNG picture")},
        {"anim.gif", gif, U,
         unsupported("it is a GIF picture; BMP, TGA, JPEG and PNG pictures are read")},
        {"notes.bmp", bytesOf("width=800\nheight=600\n"), U,
         unsupported("it is a text file, not a BMP picture")},
        {"photo.tga", webp, U, unsupported("it is a WebP picture, not a TGA picture")},
        {"png.jpg", png, U, unsupported("it is a PNG picture, not a JPEG picture")},
        {"png.pic", png, U,
         unsupported("it is a PNG picture, but the reader is chosen by the name's ending, and "
                     "this one is none of .bmp, .tga, .jpg, .jpeg or .png")},
        {"noise.dat", noiseBytes(64, 1), U,
         unsupported("its name does not end in .bmp, .tga, .jpg, .jpeg or .png")},
        {"empty.png", {}, D, damaged("the file is empty")},
        {"empty.tga", {}, D, damaged("the file is empty")},
        {"empty.bmp", {}, D, damaged("the file is empty")},
        {"empty.jpg", {}, D, damaged("the file is empty")},

        // PNG: the chunk structure, the header, the compressed data.
        {"crc.png", changedPng(idatOffset + 10, 0x55), D,
         damaged("its IDAT chunk at byte 33 fails its checksum")},
        {"cutidat.png", cutPng(idatOffset + 12), D,
         damaged("truncated at byte 45, inside its IDAT chunk at byte 33")},
        {"noiend.png", cutPng(png.size() - 12), D,
         damaged("truncated at byte " + std::to_string(png.size() - 12) +
                 ", before its IEND end chunk")},
        {"sig.png", Bytes(pngSignature, pngSignature + 5), D,
         damaged("truncated at byte 5, inside its signature")},
        {"width0.png", pngWith([](PngPicture& p) { p.width = 0; }), D,
         damaged("its header gives sides of 0 x 2 pixels")},
        {"depth4.png", pngWith([](PngPicture& p) { p.bitDepth = 4; }), D,
         damaged("its header gives colour type 2 with 4 bits, which PNG does not have")},
        {"noplte.png", pngWith([](PngPicture& p) { p.colorType = 3; }), D,
         damaged("its palette picture has no PLTE chunk before its pixel data")},
        {"noidat.png",
         pngOfChunks({pngChunk("IHDR", pngHeaderData(1, 1, 8, 0)), pngChunk("IDAT", {}),
                      pngChunk("IEND", {})}),
         D, damaged("its IDAT chunks hold no pixel data")},
        {"critical.png",
         pngOfChunks({pngChunk("IHDR", pngHeaderData(1, 1, 8, 0)), pngChunk("ABCD", {1}),
                      pngChunk("IDAT", zlibStored({0, 7})), pngChunk("IEND", {})}),
         U, unsupported("a PNG with a critical chunk ABCD that is not known here")},
        {"short.png", pngWith([](PngPicture& p) { p.width = p.height = 1000; }), D,
         damaged("its " + compressedSize +
                 " bytes of compressed pixel data cannot hold 1000 x 1000 pixels")},
        {"rows.png", pngWith([](PngPicture& p) { p.height = 3; }), D,
         damaged("its compressed pixel data holds fewer rows than its sides need")},
        {"filter.png", pngWith([](PngPicture& p) { p.filteredRows[0] = 7; }), D,
         damaged("a pixel row names an unknown filter type")},
        {"zlib.png", brokenStoredBlock, D, damaged("its compressed pixel data is damaged ("),
         false},
        {"giant.png", pngWith([](PngPicture& p) { p.width = p.height = 70000; }),
         ImageFault::TooLarge,
         "it is too large: 70000 x 70000 pixels of 3 bytes need 14020 MiB, more than the 512 MiB "
         "of pixels a picture may hold"},
        // Within what one image may take, but not within what a picture may decode to.
        {"large.png", pngWith([](PngPicture& p) { p.width = p.height = 16000; }),
         ImageFault::TooLarge,
         "it is too large: 16000 x 16000 pixels of 3 bytes need 733 MiB, more than the 512 MiB "
         "of pixels a picture may hold"},

        // BMP and TGA.
        {"rows.bmp", bmpFile({4, 2, 24}, {}, row24), D, damaged("truncated after row 1 of 2")},
        {"b16.bmp", bmpFile({4, 1, 16}, {}, row24), U, unsupported("a BMP of 16 bits per pixel")},
        {"rle.bmp", bmpFile(rle, Bytes(1024, 0), row24), U,
         unsupported("a BMP with run-length (RLE8) compression")},
        {"topdown.bmp", bmpFile(topDown, {}, row24), U,
         unsupported("a BMP stored from the top row down (negative height)")},
        {"mapped.tga", tgaFile({1, 2, 1, 8}, Bytes(2)), U,
         unsupported("a colour-mapped TGA of 8 bits per pixel")},
        {"d15.tga", tgaFile({2, 2, 1, 15}, Bytes(4)), U,
         unsupported("a true-colour TGA of 15 bits per pixel (16, 24 and 32 are read)")},
        {"grey16.tga", tgaFile({3, 2, 1, 16}, Bytes(4)), U,
         unsupported("a grey-scale TGA of 16 bits per pixel (8 are read)")},
        {"rows.tga", tgaFile({2, 2, 2, 24}, Bytes(9)), D, damaged("truncated after row 1 of 2")},
        {"early.tga", tgaFile({10, 2, 2, 24}, {0x81, 1, 2, 3}), D,
         damaged("truncated after row 1 of 2")},
        {"overrun.tga", tgaFile({10, 2, 1, 24}, {0x82, 1, 2, 3}), D,
         damaged("a run-length packet of 3 pixels at pixel 1 runs past the last of its 2")},
        {"greyrows.tga", tgaFile({3, 4, 3, 8}, Bytes(9)), D, damaged("truncated after row 2 of 3")},
    };
}

TEST(ReadReasons, SayWhatAFileIsOrWhereItGoesWrong) {
    for (const ReasonCase& c : reasonCases()) {
        const std::string path = scratchPath(c.name);
        writeBytes(path, c.bytes);
        const ImageReadResult read = readImageFileWithReason(path);
        EXPECT_TRUE(read.image.empty()) << c.name;
        EXPECT_EQ(read.problem.fault, c.fault) << c.name << ": " << read.problem.reason;
        if (c.whole) {
            EXPECT_EQ(read.problem.reason, c.reason) << c.name;
        } else {
            // Searching backwards from position 0 can match only at the start, so a result of 0
            // means the reason begins with the expected words.
            EXPECT_EQ(read.problem.reason.rfind(c.reason, 0), 0u)
                << c.name << ": " << read.problem.reason;
        }
        // Compared with the reason just read, not the expected one, so that the check also holds
        // for cases that give only the start of a reason.
        EXPECT_EQ(unreadableFileLine(path, read.problem),
                  "cannot read " + path + ": " + read.problem.reason)
            << c.name;
    }
}

// A missing file has a fault but no words, and its line is as empty as that of a good file. A
// caller that must tell the two apart has to look at the fault.
TEST(ReadReasons, GoodFilesAndMissingOnesHaveNoReasonToGive) {
    const std::string good = scratchPath("good.png");
    writeBytes(good, pngFile(smallRgb()));
    const ImageReadResult read = readImageFileWithReason(good);
    EXPECT_FALSE(read.image.empty());
    EXPECT_EQ(read.problem.fault, ImageFault::None);
    EXPECT_EQ(unreadableFileLine(good, read.problem), "");

    // Nothing here creates this file, so no other test sharing the scratch folder may write one of
    // that name.
    const std::string missing = scratchPath("missing.png");
    const ImageReadResult none = readImageFileWithReason(missing);
    EXPECT_EQ(none.problem.fault, ImageFault::Missing);
    EXPECT_EQ(none.problem.reason, "");
    EXPECT_EQ(unreadableFileLine(missing, none.problem), "");
}

TEST(ReadReasons, JpegDamageNamesTheRowAndFourChannelsAreNamed) {
    const std::string path = scratchPath("whole.jpg");
    makeWithMagick(path, 64, 64, "rgb", noiseBytes(64 * 64 * 3, 6), "-quality 90");
    Bytes whole = readBytes(path);
    // Keeps more than 1300 bytes after the cut below, enough for the headers and some pixel rows;
    // a cut inside the headers would give a different reason.
    ASSERT_GT(whole.size(), 2000u);
    whole.resize(whole.size() * 2 / 3);
    writeBytes(path, whole);
    const ImageProblem cut = readImageFileWithReason(path).problem;
    EXPECT_EQ(cut.fault, ImageFault::Damaged);
    // The row at which the data ends depends on the encoder, so the test fixes only the words
    // before it and, below, the total of 64 rows.
    EXPECT_EQ(cut.reason.rfind("its data is damaged: Premature end of JPEG file, after row ", 0),
              0u)
        << cut.reason;
    EXPECT_NE(cut.reason.find(" of 64"), std::string::npos) << cut.reason;

    const std::string cmyk = scratchPath("cmyk.jpg");
    makeWithMagick(cmyk, 8, 8, "rgb", noiseBytes(8 * 8 * 3, 8), "-colorspace CMYK");
    EXPECT_EQ(readImageFileWithReason(cmyk).problem.reason,
              "its format is not supported: a JPEG of four channels (CMYK)");
}

TEST(ReadReasons, AFolderInAPicturesPlaceIsNamed) {
    const std::string folder = scratchPath("folder.png");
    // Succeeds when the folder is already there, so the test can run again in the same scratch
    // folder. The .png ending rules out a refusal over the name.
    std::filesystem::create_directories(folder);
    const ImageProblem problem = readImageFileWithReason(folder).problem;
    EXPECT_EQ(problem.fault, ImageFault::Unopenable);
    EXPECT_EQ(problem.reason, "it is a folder, not a file");
}

// A height map keeps the rule of every read: no heights, then a reason. The file's own fault is
// passed on; a file that gave pixels whose height channel could not be had says so.
TEST(ReadReasons, AHeightMapWithoutHeightsAlwaysSaysWhy) {
    // The source has three channels, so the single component expected below shows that a height
    // channel was taken from the picture.
    const std::string good = scratchPath("heights.png");
    writeBytes(good, pngFile(smallRgb()));
    const ImageReadResult read = readHeightMap(good);
    EXPECT_EQ(read.image.components, 1);
    EXPECT_EQ(read.problem.fault, ImageFault::None);

    const std::string cut = scratchPath("cut-heights.png");
    // Cutting at the start of the IDAT chunk leaves the signature and a good header, but no pixel
    // data.
    writeBytes(cut, cutPng(idatOffset));
    const ImageReadResult damagedRead = readHeightMap(cut);
    EXPECT_TRUE(damagedRead.image.empty());
    EXPECT_EQ(damagedRead.problem.fault, ImageFault::Damaged);
    // Called directly with the same fault and no image, heightMapRead must hand the reason on
    // unchanged instead of putting its own about memory in its place.
    EXPECT_EQ(heightMapRead(damagedRead.problem, Image()).problem.reason,
              damagedRead.problem.reason);

    // No fault together with an empty image stands for a picture that was read but whose height
    // channel could not be allocated. Calling heightMapRead directly tests this without exhausting
    // memory.
    const ImageReadResult noMemory = heightMapRead(ImageProblem(), Image());
    EXPECT_EQ(noMemory.problem.fault, ImageFault::TooLarge);
    EXPECT_EQ(noMemory.problem.reason, "there is not enough memory for its height channel");
    EXPECT_EQ(unreadableFileLine(good, noMemory.problem),
              "cannot read " + good + ": there is not enough memory for its height channel");

    // The explicit copy leaves read.image intact for the comparison of pixels below.
    const ImageReadResult kept = heightMapRead(ImageProblem(), Image(read.image));
    EXPECT_EQ(kept.problem.fault, ImageFault::None);
    EXPECT_EQ(kept.image.pixels, read.image.pixels);
}

// The text cases mark a boundary: a UTF-8 sequence cut off by the end of the bytes still counts as
// text, while a malformed one in the middle (0xC3 followed by 0x28) makes the content unknown.
TEST(FileKind, NamesFilesByTheirFirstBytes) {
    const struct {
        // Samples with zeros that matter are built with an explicit length. The AVIF literal is
        // split in two because an f directly after \x1C would be read as a further hex digit.
        std::string bytes;
        const char* kind;
        // The default suits kinds that are named in words but have no value of their own here,
        // such as GIF or plain text. Unknown goes with empty words.
        KnownKind known = KnownKind::Other;
    } cases[] = {
        {std::string("\x89PNG\r\n\x1a\n", 8), "a PNG picture", KnownKind::Png},
        {"\xFF\xD8\xFF\xE0", "a JPEG picture", KnownKind::Jpeg},
        {"BM6\x01", "a BMP picture", KnownKind::Bmp},
        {"GIF87a", "a GIF picture"},
        {std::string("RIFF\0\0\0\0WEBPVP8L", 16), "a WebP picture"},
        {std::string("RIFF\0\0\0\0WAVEfmt ", 16), "a RIFF file"},
        {std::string("II*\0", 4), "a TIFF picture"},
        {std::string("\0\0\0\x1C"
                     "ftypavif",
                     12),
         "an AVIF picture"},
        {"qoif\0", "a QOI picture"},
        {"8BPS", "a Photoshop document"},
        {"%PDF-1.7", "a PDF document"},
        {"PK\x03\x04", "a ZIP archive"},
        {"P6\n4 4\n255\n", "a Netpbm picture"},
        {"<?xml version=\"1.0\"?>\n<svg xmlns=\"x\"/>", "an SVG picture"},
        {"<!DOCTYPE html><html></html>", "an HTML page"},
        {"plain words, \xC5\xA1 and a tab\t\n", "a text file"},
        {"cut at the end \xE2\x82", "a text file"},
        {"", "an empty file", KnownKind::Empty},
        // a TGA header: no signature
        {std::string("\0\0\x02\0\0\0\0\0", 8), "", KnownKind::Unknown},
        {"bad \xC3\x28 sequence", "", KnownKind::Unknown},
    };
    for (const auto& c : cases) {
        // The size is passed along with the pointer, so zeros inside a sample are examined as
        // well, and the empty sample arrives with a length of 0.
        const FileKind kind =
            kindOfContent(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size());
        EXPECT_EQ(kind.words, c.kind) << c.bytes;
        EXPECT_EQ(kind.known, c.known) << c.bytes;
    }
}

}  // namespace
