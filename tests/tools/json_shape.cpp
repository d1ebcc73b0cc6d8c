/*
 * Parses text with nlohmann-json and compares the result with a shape, reporting through
 * GoogleTest instead of return values. expectShape walks shape and value together: arrays and
 * objects recurse with a longer path, such as $.items[2].name, and a string in the shape ends the
 * descent with a type check.
 */
#include "tests/tools/json_shape.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace {

bool hasType(const nlohmann::json& value, const std::string& type) {
    // An integer satisfies "number" as well, but 1.0 does not satisfy "integer". A type name not
    // listed here matches nothing, so a misspelt shape fails.
    return (type == "string" && value.is_string()) ||
           (type == "integer" && value.is_number_integer()) ||
           (type == "number" && value.is_number()) || (type == "boolean" && value.is_boolean()) ||
           (type == "null" && value.is_null());
}

bool hasAnyType(const nlohmann::json& value, const std::string& types) {
    std::istringstream alternatives(types);
    std::string type;
    while (std::getline(alternatives, type, '|')) {
        if (hasType(value, type)) {
            return true;
        }
    }
    return false;
}

}  // namespace

nlohmann::json parsedJson(const std::string& text) {
    // The false turns exceptions off; bad text then comes back as a discarded value, tested below.
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        ADD_FAILURE() << "not one JSON document:\n" << text;
        return nullptr;
    }
    return parsed;
}

void expectShape(const nlohmann::json& value, const nlohmann::json& shape,
                 const std::string& path) {
    if (shape.is_string()) {
        EXPECT_TRUE(hasAnyType(value, shape.get<std::string>()))
            << path << " is " << value.dump() << ", not " << shape.get<std::string>();
        return;
    }
    if (shape.is_array()) {
        // ASSERT leaves only this call, so the caller goes on to check the remaining elements or
        // members.
        ASSERT_TRUE(value.is_array()) << path << " is " << value.dump() << ", not an array";
        ASSERT_EQ(shape.size(), 1u) << "the shape of " << path << " holds one element";
        for (size_t i = 0; i < value.size(); ++i) {
            expectShape(value[i], shape[0], path + "[" + std::to_string(i) + "]");
        }
        return;
    }
    ASSERT_TRUE(shape.is_object()) << "the shape of " << path << " is " << shape.dump();
    ASSERT_TRUE(value.is_object()) << path << " is " << value.dump() << ", not an object";
    std::set<std::string> promised;
    for (const auto& [name, memberShape] : shape.items()) {
        // The mark is part of the shape's name only: "note?" looks for the member "note" and lets
        // it be absent.
        const bool optional = !name.empty() && name.back() == '?';
        const std::string member = optional ? name.substr(0, name.size() - 1) : name;
        promised.insert(member);
        if (!value.contains(member)) {
            EXPECT_TRUE(optional) << path << " has no member " << member;
            // Indexing a const object with an absent name is not allowed, so the member is skipped
            // here.
            continue;
        }
        expectShape(value[member], memberShape, path + "." + member);
    }
    // The loop above finds what is missing; this one finds what the shape does not mention.
    for (const auto& [name, member] : value.items()) {
        EXPECT_EQ(promised.count(name), 1u) << path << " has a member " << name << " it never had";
    }
}
