/*
 * Builds indented JSON in one string as the calls come in, without holding a tree. Values, keys
 * and opening brackets first go through beforeValue, which places the comma, line break and
 * indentation. A stack with one flag per open container tells it whether a comma is due and how
 * deep the text is. Calls must nest properly, and a value inside an object must follow its key,
 * since nothing here checks either.
 */
#include "tools/lumivale-bench/json_writer.h"

#include <cmath>
#include <cstdio>

std::string jsonQuoted(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        switch (c) {
            case '"':
                quoted += "\\\"";
                break;
            case '\\':
                quoted += "\\\\";
                break;
            case '\n':
                quoted += "\\n";
                break;
            case '\t':
                quoted += "\\t";
                break;
            case '\r':
                quoted += "\\r";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
                    quoted += escape;
                } else {
                    quoted += c;
                }
        }
    }
    return quoted + "\"";
}

void JsonWriter::beforeValue() {
    // The key has already placed the separator, so its value stays on the same line.
    if (afterKey) {
        afterKey = false;
        return;
    }
    if (!empty.empty()) {
        if (!empty.back()) {
            out += ',';
        }
        empty.back() = false;
        out += '\n';
        out.append(2 * empty.size(), ' ');
    }
}

void JsonWriter::open(char bracket) {
    beforeValue();
    out += bracket;
    empty.push_back(true);
}

void JsonWriter::close(char bracket) {
    // Popped before indenting, so the bracket lines up with the line that opened the container; an
    // empty one closes at once, as {} or [].
    const bool wasEmpty = empty.back();
    empty.pop_back();
    if (!wasEmpty) {
        out += '\n';
        out.append(2 * empty.size(), ' ');
    }
    out += bracket;
    if (empty.empty()) {
        out += '\n';
    }
}

void JsonWriter::beginObject() {
    open('{');
}
void JsonWriter::endObject() {
    close('}');
}
void JsonWriter::beginArray() {
    open('[');
}
void JsonWriter::endArray() {
    close(']');
}

void JsonWriter::key(const std::string& name) {
    beforeValue();
    out += jsonQuoted(name) + ": ";
    afterKey = true;
}

void JsonWriter::value(const std::string& text) {
    beforeValue();
    out += jsonQuoted(text);
}

void JsonWriter::value(double number) {
    // null() places its own separator, so this must return before beforeValue runs.
    if (!std::isfinite(number)) {
        null();
        return;
    }
    beforeValue();
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", number);
    out += text;
}

void JsonWriter::value(long number) {
    beforeValue();
    out += std::to_string(number);
}

void JsonWriter::value(bool flag) {
    beforeValue();
    out += flag ? "true" : "false";
}

void JsonWriter::null() {
    beforeValue();
    out += "null";
}
