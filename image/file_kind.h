#pragma once
// What a file looks like from its first bytes, in words for a message: "a GIF picture", "a
// text file". Mostly for telling someone why their file was not read; the readers themselves
// go by the name's ending and their own checks, and only a picture held in memory, which has
// no name, is given to the reader its signature shows.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// How many leading bytes kindOfContent looks at, at most.
constexpr size_t fileKindProbeBytes = 512;

// The kinds the image code treats apart: the formats a signature shows and a reader here takes
// (TGA has no signature), an empty file, any other kind named, and bytes that match nothing.
enum class KnownKind { Unknown, Empty, Bmp, Jpeg, Png, Other };

struct FileKind {
    KnownKind known = KnownKind::Unknown;
    // With its article: "a PNG picture", "an empty file"; empty for Unknown.
    std::string words;
};

// The kind of file whose first count bytes (the whole file when it is shorter than
// fileKindProbeBytes) are these. TGA has no signature and is never named.
FileKind kindOfContent(const uint8_t* bytes, size_t count);
// The same for the first bytes of an open stream, read from its start; Unknown when it cannot
// seek there.
FileKind kindOfStream(std::FILE* file);
// The words for a file, opened with openRegularFile; empty when it cannot be opened.
std::string kindOfFile(const std::string& path);
