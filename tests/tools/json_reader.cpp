/*
 * Recursive descent over one string: parseJson clears the result and hands it to a Reader, whose
 * parse looks at one character and passes control to the function for that kind of value. Arrays
 * and objects call parse again for what they hold. All of these functions share the offset at,
 * which only moves forward, and each leaves it just past what it read. The first failure returns
 * false up through every caller, and document joins the offset and the reason into the error text.
 */
#include "tests/tools/json_reader.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

class Reader {
  public:
    explicit Reader(const std::string& text) : text(text) {}

    bool document(JsonValue& value, std::string& error) {
        if (!parse(value, 0)) {
            error = "at " + std::to_string(at) + ": " + problem;
            return false;
        }
        // Blanks may follow the value but nothing else may: "1 2" parses the 1, then stops here at
        // offset 2.
        skipBlanks();
        if (at != text.size()) {
            error = "at " + std::to_string(at) + ": text after the value";
            return false;
        }
        return true;
    }

  private:
    bool fail(const std::string& why) {
        problem = why;
        return false;
    }

    void skipBlanks() {
        while (at < text.size() && std::strchr(" \t\r\n", text[at]) != nullptr) {
            ++at;
        }
    }

    bool literal(const char* word) {
        const size_t length = std::strlen(word);
        // compare throws when at is beyond the end of text; parse has already checked that at
        // least one character is left. Only the prefix is compared, so "truex" matches here and
        // its x is rejected by whichever caller looks at the next character.
        if (text.compare(at, length, word) != 0) {
            return false;
        }
        at += length;
        return true;
    }

    bool parse(JsonValue& value, int depth) {
        // Bounds the recursion, and with it the stack. The outermost value has depth 0, so 65
        // arrays inside one another are read and a 66th fails.
        if (depth > 64) {
            return fail("nested too deeply");
        }
        skipBlanks();
        if (at >= text.size()) {
            return fail("unexpected end");
        }
        const char c = text[at];
        if (c == '{') {
            return object(value, depth);
        }
        if (c == '[') {
            return array(value, depth);
        }
        if (c == '"') {
            value.type = JsonValue::Type::String;
            return string(value.text);
        }
        for (const bool flag : {true, false}) {
            if (literal(flag ? "true" : "false")) {
                value.type = JsonValue::Type::Boolean;
                value.boolean = flag;
                return true;
            }
        }
        if (literal("null")) {
            value.type = JsonValue::Type::Null;
            return true;
        }
        return number(value);
    }

    // Moves past a run of digits, possibly none; false means there was none, which lets number
    // insist on a digit in each of its three places.
    bool digits() {
        const size_t start = at;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0) {
            ++at;
        }
        return at > start;
    }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
    bool number(JsonValue& value) {
        const size_t start = at;
        if (at < text.size() && text[at] == '-') {
            ++at;
        }
        const size_t integer = at;
        if (!digits()) {
            return fail("not a value");
        }
        // Only a lone 0 may start with 0. In "-01" integer is 1 and at is 3, so the run is two
        // long and fails; in "0.5" the run ends at the point and passes.
        if (text[integer] == '0' && at - integer > 1) {
            return fail("leading zero");
        }
        if (at < text.size() && text[at] == '.') {
            ++at;
            if (!digits()) {
                return fail("no digits after the point");
            }
        }
        if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
            ++at;
            if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
                ++at;
            }
            if (!digits()) {
                return fail("no digits in the exponent");
            }
        }
        value.type = JsonValue::Type::Number;
        // The grammar was checked above, so strtod sees only the characters it accepted: for
        // "0x10" that is "0", and the x is left for the caller to reject.
        value.number = std::strtod(text.substr(start, at - start).c_str(), nullptr);
        return true;
    }

    // Must be entered with at on the opening quote, since that character is skipped unchecked.
    // Decoded characters are appended to out, so out has to start empty.
    bool string(std::string& out) {
        ++at;  // the opening quote
        while (at < text.size()) {
            const char c = text[at++];
            if (c == '"') {
                return true;
            }
            // Without the cast, the bytes of UTF-8 text would be negative where char is signed and
            // would be taken for control characters; with it they are copied through unchanged.
            if (static_cast<unsigned char>(c) < 0x20) {
                return fail("raw control character in a string");
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at >= text.size()) {
                break;
            }
            const char escape = text[at++];
            const char* plain = std::strchr("\"\\/bfnrt", escape);
            // strchr also finds the terminating NUL of its string, so a NUL after the backslash
            // has to be ruled out separately.
            if (plain != nullptr && escape != '\0') {
                out += "\"\\/\b\f\n\r\t"[plain - "\"\\/bfnrt"];
            } else if (escape == 'u' && at + 4 <= text.size()) {
                const unsigned code = std::strtoul(text.substr(at, 4).c_str(), nullptr, 16);
                at += 4;
                if (code >= 0x80) {
                    return fail("only ASCII \\u escapes are read here");
                }
                out += static_cast<char>(code);
            } else {
                return fail("bad escape");
            }
        }
        return fail("unterminated string");
    }

    bool array(JsonValue& value, int depth) {
        value.type = JsonValue::Type::Array;
        ++at;
        skipBlanks();
        if (at < text.size() && text[at] == ']') {
            ++at;
            return true;
        }
        while (true) {
            // A fresh item for each round, because parse adds to what a value already holds. After
            // a comma another value is required, so "[1,]" fails in number at the bracket.
            JsonValue item;
            if (!parse(item, depth + 1)) {
                return false;
            }
            value.items.push_back(item);
            skipBlanks();
            if (at < text.size() && text[at] == ',') {
                ++at;
                continue;
            }
            if (at < text.size() && text[at] == ']') {
                ++at;
                return true;
            }
            return fail("expected , or ]");
        }
    }

    bool object(JsonValue& value, int depth) {
        value.type = JsonValue::Type::Object;
        ++at;
        skipBlanks();
        if (at < text.size() && text[at] == '}') {
            ++at;
            return true;
        }
        while (true) {
            skipBlanks();
            std::string name;
            if (at >= text.size() || text[at] != '"' || !string(name)) {
                return fail("expected a member name");
            }
            skipBlanks();
            if (at >= text.size() || text[at] != ':') {
                return fail("expected :");
            }
            ++at;
            // Has to come before members[name] below, which creates the entry and would make every
            // name look like a repeat.
            if (value.members.count(name) != 0) {
                return fail("member " + name + " twice");
            }
            if (!parse(value.members[name], depth + 1)) {
                return false;
            }
            skipBlanks();
            if (at < text.size() && text[at] == ',') {
                ++at;
                continue;
            }
            if (at < text.size() && text[at] == '}') {
                ++at;
                return true;
            }
            return fail("expected , or }");
        }
    }

    const std::string& text;
    size_t at = 0;
    std::string problem;
};

}  // namespace

const JsonValue& JsonValue::operator[](const std::string& name) const {
    // One shared Null value stands for every absent member, so lookups can be chained through
    // names that do not exist and nothing is inserted. Use has to tell an absent member from one
    // that is null.
    static const JsonValue missing;
    const auto found = members.find(name);
    return found == members.end() ? missing : found->second;
}

bool parseJson(const std::string& text, JsonValue& value, std::string& error) {
    // The reader appends to strings and items and refuses names already present, so a value used
    // before must be emptied first. After a failure it may hold the part read so far.
    value = JsonValue{};
    return Reader(text).document(value, error);
}
