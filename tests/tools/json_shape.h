#pragma once
// Reading the tools' JSON back as any consumer would, with nlohmann-json, and checking that a
// document has the shape it is promised to have: every member by name, nesting and type.

#include <string>

#include <nlohmann/json.hpp>

// The document in text; a test failure (and a null value) when it is not exactly one JSON
// value.
nlohmann::json parsedJson(const std::string& text);

// Checks value against shape, a document of the same layout whose leaves name types:
// "string", "integer", "number", "boolean", "null", or alternatives such as "number|null".
// An object must have exactly the members of its shape (a name ending in '?' may be missing);
// every element of an array must have the shape of the one element its shape holds. Each
// mismatch is a test failure naming where it is (path).
void expectShape(const nlohmann::json& value, const nlohmann::json& shape,
                 const std::string& path = "$");
