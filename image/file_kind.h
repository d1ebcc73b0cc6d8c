#pragma once
// What a file looks like from its first bytes, in words for a message: "a GIF picture", "a
// text file". Only for telling someone why their file was not read; the readers themselves go
// by the name's ending and their own checks.

#include <cstddef>
#include <cstdint>
#include <string>

// How many leading bytes kindOfContent looks at, at most.
constexpr size_t fileKindProbeBytes = 512;

// The kind of file whose first count bytes (the whole file when it is shorter than
// fileKindProbeBytes) are these, with its article: "a PNG picture", "an empty file"; empty when
// the bytes match nothing known. TGA has no signature and is never named.
std::string kindOfContent(const uint8_t* bytes, size_t count);
// The same for the first bytes of a file, opened with openRegularFile; empty when it cannot be
// opened.
std::string kindOfFile(const std::string& path);
