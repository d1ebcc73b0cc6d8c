#pragma once
// The JSON the tools print (the bench's report, the inspector's output), through nlohmann-json.
// Members keep the order they are added in, so a document reads in the order it is built.
//
// JSON text is UTF-8, and the strings it carries here (file names, settings keys, 3DS names)
// may hold any bytes. A string that is not valid UTF-8 is written with U+FFFD in place of each
// malformed sequence, which keeps it readable, and its member gets a sibling named after it
// plus "Bytes" that holds every byte of the string as two lower-case hex digits each, which
// keeps it exact: {"file": "caf\ufffd.txt", "fileBytes": "636166e92e747874"}. A valid string
// is written as it is and gets no sibling.

#include <string>

#include <nlohmann/json.hpp>

using JsonDocument = nlohmann::ordered_json;

// A measured or stored figure: six significant digits, as many as the tables print and the
// figures can stand for; null when it is infinite or not a number (a ratio of a zero timing),
// which JSON cannot hold.
JsonDocument jsonFigure(double value);

// Whether text is well-formed UTF-8: no stray continuation byte, no sequence cut short, no
// overlong form, no UTF-16 surrogate, nothing above U+10FFFF.
bool isValidUtf8(const std::string& text);

// The bytes as two lower-case hex digits each.
std::string hexBytes(const std::string& bytes);

// The document as text: two spaces a level, a line end after it, every string that is not
// UTF-8 written as the header says.
std::string jsonText(const JsonDocument& document);
