/*
 * Names the kind of a file from its leading bytes. kindOfContent tries its tests in a fixed order:
 * the RIFF container, the signature table, Netpbm, PCX and last plain text, which kindOfText sorts
 * further by its opening words. The first test that fits decides, and bytes that fit none give a
 * default FileKind. kindOfStream feeds it the start of an open stream, and kindOfFile opens a path
 * and keeps just the words.
 */
#include "image/file_kind.h"

#include <cctype>
#include <cstring>

#include "platform/file_handle.h"

namespace {

// The length is stored because several signatures contain zero bytes, where a string function
// would stop counting. An entry that names no KnownKind counts as Other.
struct Signature {
    size_t offset;
    const char* bytes;
    size_t length;
    const char* kind;
    KnownKind known = KnownKind::Other;
};

// Leading bytes of the files people are likely to hand a picture reader. A signature with a
// byte of any value in it is split in two entries of the table.
const Signature signatures[] = {
    {0, "\x89PNG\r\n\x1a\n", 8, "a PNG picture", KnownKind::Png},
    {0, "\xFF\xD8\xFF", 3, "a JPEG picture", KnownKind::Jpeg},
    {0, "BM", 2, "a BMP picture", KnownKind::Bmp},
    {0, "GIF87a", 6, "a GIF picture"},
    {0, "GIF89a", 6, "a GIF picture"},
    {0, "II*\0", 4, "a TIFF picture"},
    {0, "MM\0*", 4, "a TIFF picture"},
    {4, "ftypavif", 8, "an AVIF picture"},
    {4, "ftypavis", 8, "an AVIF picture"},
    {4, "ftypheic", 8, "a HEIF picture"},
    {4, "ftypheix", 8, "a HEIF picture"},
    {4, "ftypmif1", 8, "a HEIF picture"},
    {0, "\0\0\0\x0CjP  \r\n\x87\n", 12, "a JPEG 2000 picture"},
    {0, "\xFF\x4F\xFF\x51", 4, "a JPEG 2000 picture"},
    {0, "\xFF\x0A", 2, "a JPEG XL picture"},
    {0, "\0\0\0\x0CJXL \r\n\x87\n", 12, "a JPEG XL picture"},
    {0, "qoif", 4, "a QOI picture"},
    {0, "8BPS", 4, "a Photoshop document"},
    {0, "DDS ", 4, "a DDS texture"},
    {0, "\xABKTX", 4, "a KTX texture"},
    {0, "v/1\x01", 4, "an OpenEXR picture"},
    {0, "#?RADIANCE", 10, "a Radiance HDR picture"},
    {0, "#?RGBE", 6, "a Radiance HDR picture"},
    {0, "\0\0\x01\0", 4, "a Windows icon"},
    {0, "%PDF", 4, "a PDF document"},
    {0, "PK\x03\x04", 4, "a ZIP archive"},
    {0, "\x1F\x8B", 2, "a gzip archive"},
    {0, "7z\xBC\xAF\x27\x1C", 6, "a 7-Zip archive"},
    {0, "Rar!\x1A\x07", 6, "a RAR archive"},
    {0, "\x7F\x45LF", 4, "a program"},
    {0, "MM", 2, "a 3DS model"},
    {0, "OggS", 4, "an Ogg file"},
    {0, "ID3", 3, "an MP3 file"},
};

bool matches(const Signature& signature, const uint8_t* bytes, size_t count) {
    // The length test comes first and keeps memcmp inside the buffer: "ftypavif" at offset 4 needs
    // 4 + 8 = 12 bytes.
    return count >= signature.offset + signature.length &&
           std::memcmp(bytes + signature.offset, signature.bytes, signature.length) == 0;
}

// RIFF files name their kind at byte 8; of them, only WebP is a picture.
std::string kindOfRiff(const uint8_t* bytes) {
    // Reads bytes 8 to 11, so the caller must hold at least 12, as kindOfContent checks.
    return std::memcmp(bytes + 8, "WEBP", 4) == 0 ? "a WebP picture" : "a RIFF file";
}

// Plain text: printable ASCII, white space and well-formed UTF-8, allowing a sequence cut off
// at the end of the bytes looked at.
bool isText(const uint8_t* bytes, size_t count) {
    for (size_t i = 0; i < count;) {
        const uint8_t c = bytes[i];
        if (c == '\t' || c == '\n' || c == '\r' || c == '\f' || (c >= 0x20 && c < 0x7F)) {
            ++i;
            continue;
        }
        // The high bits of a lead byte tell how many continuation bytes follow: 0xC3 has one, 0xE2
        // two, 0xF0 three. Control characters and stray continuation bytes such as 0x80 get 0 and
        // are refused as text.
        const size_t following = (c & 0xE0) == 0xC0   ? 1
                                 : (c & 0xF0) == 0xE0 ? 2
                                 : (c & 0xF8) == 0xF0 ? 3
                                                      : 0;
        // 0xC0 and 0xC1 could only begin overlong forms of ASCII characters, which UTF-8 forbids.
        if (following == 0 || c == 0xC0 || c == 0xC1) {
            return false;
        }
        for (size_t k = 1; k <= following; ++k) {
            if (i + k == count) {
                return true;
            }
            if ((bytes[i + k] & 0xC0) != 0x80) {
                return false;
            }
        }
        i += following + 1;
    }
    return true;
}

// The text after leading white space and a byte-order mark, lower-cased, as far as it goes.
std::string textStart(const uint8_t* bytes, size_t count) {
    size_t i = count >= 3 && std::memcmp(bytes, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
    // The bytes are unsigned, so isspace and tolower get values they are defined for, even above
    // 0x7F.
    while (i < count && std::isspace(bytes[i])) {
        ++i;
    }
    std::string start;
    for (; i < count; ++i) {
        start += char(std::tolower(bytes[i]));
    }
    return start;
}

std::string kindOfText(const uint8_t* bytes, size_t count) {
    const std::string start = textStart(bytes, count);
    // rfind with position 0 can match at the very start only, which makes it a prefix test that
    // does not search the whole text.
    const auto begins = [&](const char* prefix) { return start.rfind(prefix, 0) == 0; };
    // An SVG may open with an XML declaration, so the tag is looked for further on, and this test
    // must precede the general XML one. A tag beyond the bytes given leaves the answer at "an XML
    // file".
    if (begins("<svg") || (begins("<?xml") && start.find("<svg") != std::string::npos)) {
        return "an SVG picture";
    }
    if (begins("<!doctype html") || begins("<html")) {
        return "an HTML page";
    }
    if (begins("<?xml")) {
        return "an XML file";
    }
    if (begins("/* xpm */")) {
        return "an XPM picture";
    }
    return "a text file";
}

// Netpbm: "P1" to "P7" and white space.
bool isNetpbm(const uint8_t* bytes, size_t count) {
    return count >= 3 && bytes[0] == 'P' && bytes[1] >= '1' && bytes[1] <= '7' &&
           std::isspace(bytes[2]);
}

}  // namespace

FileKind kindOfContent(const uint8_t* bytes, size_t count) {
    if (count == 0) {
        return {KnownKind::Empty, "an empty file"};
    }
    if (count >= 12 && std::memcmp(bytes, "RIFF", 4) == 0) {
        return {KnownKind::Other, kindOfRiff(bytes)};
    }
    // The first match wins, so the table's order matters: "MM\0*" for TIFF stands before the bare
    // "MM" of a 3DS model, which would otherwise claim those files.
    for (const Signature& signature : signatures) {
        if (matches(signature, bytes, count)) {
            return {signature.known, signature.kind};
        }
    }
    if (isNetpbm(bytes, count)) {
        return {KnownKind::Other, "a Netpbm picture"};
    }
    // ZSoft PCX: the maker byte, a version of 0 to 5, run-length encoding 1.
    if (count >= 3 && bytes[0] == 0x0A && bytes[1] <= 5 && bytes[2] == 1) {
        return {KnownKind::Other, "a PCX picture"};
    }
    if (isText(bytes, count)) {
        return {KnownKind::Other, kindOfText(bytes, count)};
    }
    return {};
}

FileKind kindOfStream(std::FILE* file) {
    uint8_t start[fileKindProbeBytes];
    // A reader may already have moved the stream, so the probe goes back to the start. It does not
    // restore the position afterwards.
    if (std::fseek(file, 0, SEEK_SET) != 0) {
        return {};
    }
    const size_t count = std::fread(start, 1, sizeof start, file);
    return kindOfContent(start, count);
}

std::string kindOfFile(const std::string& path) {
    const FileHandle file = openRegularFile(path);
    if (!file) {
        return {};
    }
    return kindOfStream(file.get()).words;
}
