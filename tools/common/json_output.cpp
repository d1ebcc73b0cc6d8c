#include "tools/common/json_output.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// The length of the well-formed sequence at text[at], 0 when there is none (Unicode's table
// of well-formed byte sequences).
size_t sequenceLength(const std::string& text, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(at);
    if (lead < 0x80) {
        return 1;
    }
    size_t length = 0;
    uint8_t low = 0x80;
    uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong form
        high = lead == 0xED ? 0x9F : 0xBF;  // no surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;   // no overlong form
        high = lead == 0xF4 ? 0x8F : 0xBF;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (at + length > text.size()) {
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        const uint8_t next = byte(at + i);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) {
            return 0;
        }
    }
    return length;
}

// The document with a "NAMEBytes" member after every member NAME whose string is not UTF-8,
// in objects at any depth.
JsonDocument withExactBytes(const JsonDocument& document) {
    if (document.is_array()) {
        JsonDocument copy = JsonDocument::array();
        for (const JsonDocument& element : document) {
            copy.push_back(withExactBytes(element));
        }
        return copy;
    }
    if (!document.is_object()) {
        return document;
    }
    JsonDocument copy = JsonDocument::object();
    for (const auto& member : document.items()) {
        copy[member.key()] = withExactBytes(member.value());
        if (member.value().is_string()) {
            const std::string& text = member.value().get_ref<const std::string&>();
            if (!isValidUtf8(text)) {
                copy[member.key() + "Bytes"] = hexBytes(text);
            }
        }
    }
    return copy;
}

}  // namespace

bool isValidUtf8(const std::string& text) {
    for (size_t at = 0; at < text.size();) {
        const size_t length = sequenceLength(text, at);
        if (length == 0) {
            return false;
        }
        at += length;
    }
    return true;
}

std::string hexBytes(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto byte = static_cast<uint8_t>(c);
        hex += digits[byte >> 4];
        hex += digits[byte & 0x0F];
    }
    return hex;
}

JsonDocument jsonFigure(double value) {
    if (!std::isfinite(value)) {
        return nullptr;
    }
    // Rounded through its six-digit text, the double prints as those digits and no more.
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return std::strtod(text, nullptr);
}

std::string jsonText(const JsonDocument& document) {
    return withExactBytes(document).dump(2, ' ', false, JsonDocument::error_handler_t::replace) +
           "\n";
}
