#pragma once
// A strict little JSON reader, enough to check the bench's report the way any other consumer
// would read it: a document that a standard parser would reject is rejected here too.

#include <map>
#include <memory>
#include <string>
#include <vector>

struct JsonValue {
    enum class Type { Null, Boolean, Number, String, Array, Object };
    Type type = Type::Null;
    bool boolean = false;
    double number = 0.0;
    std::string text;
    std::vector<JsonValue> items;
    std::map<std::string, JsonValue> members;

    bool has(const std::string& name) const { return members.count(name) != 0; }
    const JsonValue& operator[](const std::string& name) const;
};

// False with the offset and reason in error when text is not exactly one JSON value.
bool parseJson(const std::string& text, JsonValue& value, std::string& error);
