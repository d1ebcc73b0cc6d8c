#pragma once
// The JSON the tools print (the bench's report, the inspector's output), through nlohmann-json.
// Members keep the order they are added in, so a document reads in the order it is built.

#include <string>

#include <nlohmann/json.hpp>

using JsonDocument = nlohmann::ordered_json;

// A measured or stored figure: six significant digits, as many as the tables print and the
// figures can stand for; null when it is infinite or not a number (a ratio of a zero timing),
// which JSON cannot hold.
JsonDocument jsonFigure(double value);

// The document as text: two spaces a level, a line end after it. Bytes in strings that are
// not UTF-8 (a file name can hold any byte) become U+FFFD instead of failing the output.
std::string jsonText(const JsonDocument& document);
