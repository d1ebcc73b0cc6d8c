#include "model_import/import_guards.h"

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <vector>

#include "model_import/file_ending.h"

namespace {

// A PLY header longer than this is taken for a file that is not PLY at all.
constexpr uint64_t maxPlyHeaderBytes = uint64_t{1} << 20;

// Calls line(text) for each line of the file (without its line end) until it returns false or
// the bytes run out, reading at most limit bytes; the bytes read come back. Lines end where
// assimp's text readers end them, at any of CR, LF, NUL and FF (so CR LF gives an empty line
// between, which every guard passes).
template <typename Line>
uint64_t forEachLine(std::FILE* file, uint64_t limit, Line&& line) {
    std::string text;
    uint64_t position = 0;
    for (int c = std::fgetc(file); c != EOF && position < limit; c = std::fgetc(file)) {
        ++position;
        if (c != '\n' && c != '\r' && c != '\0' && c != '\f') {
            text.push_back(static_cast<char>(c));
            continue;
        }
        if (!line(text)) {
            break;
        }
        text.clear();
    }
    return position;
}

bool startsWord(const std::string& text, const char* word) {
    const std::string w(word);
    return text.compare(0, w.size(), w) == 0 &&
           (text.size() == w.size() || text[w.size()] == ' ' || text[w.size()] == '\t');
}

std::string plyRefusal(std::FILE* file) {
    std::vector<std::string> lines;
    bool ended = false;
    const uint64_t headerBytes = forEachLine(file, maxPlyHeaderBytes, [&](const std::string& text) {
        lines.push_back(text);
        ended = startsWord(text, "end_header") &&
                text.find_first_not_of(" \t", 10) == std::string::npos;
        return !ended;
    });
    if (!ended) {
        return "its PLY header ends before its end_header line";
    }
    if (std::fseek(file, 0, SEEK_END) != 0) {
        return "it cannot be read to its end";
    }
    const long size = std::ftell(file);
    const uint64_t bytesAfter =
        size > 0 && uint64_t(size) > headerBytes ? uint64_t(size) - headerBytes : 0;
    // Every element takes at least a byte of the data, in either encoding.
    for (const std::string& text : lines) {
        std::istringstream words(text);
        std::string keyword, element;
        uint64_t count = 0;
        if (words >> keyword >> element >> count && keyword == "element" && count > bytesAfter) {
            return "its PLY header declares " + std::to_string(count) + " of element " + element +
                   ", more than the " + std::to_string(bytesAfter) +
                   " bytes after the header can hold";
        }
    }
    return {};
}

std::string mtlRefusal(std::FILE* file) {
    std::string refusal;
    uint64_t line = 0;
    forEachLine(file, UINT64_MAX, [&](const std::string& text) {
        ++line;
        if (startsWord(text, "newmtl")) {
            return false;
        }
        const bool passed = text.empty() || text[0] == '#' || text[0] == ' ' || text[0] == '\t';
        if (!passed) {
            refusal = "its line " + std::to_string(line) +
                      " gives a material property before any newmtl line names the material";
        }
        return passed;
    });
    return refusal;
}

// Model files whose whole text a guard reads are refused beyond this.
constexpr uint64_t maxScannedBytes = uint64_t{1} << 30;

bool readAll(std::FILE* file, std::string& bytes) {
    if (std::fseek(file, 0, SEEK_END) != 0) {
        return false;
    }
    const long size = std::ftell(file);
    if (size < 0 || uint64_t(size) > maxScannedBytes || std::fseek(file, 0, SEEK_SET) != 0) {
        return false;
    }
    bytes.resize(size_t(size));
    return std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Every "mimeType" member in text[begin, end) is a string with a "/" in it.
std::string mimeTypeRefusal(const std::string& text, size_t begin, size_t end) {
    const std::string key = "\"mimeType\"";
    for (size_t at = text.find(key, begin); at != std::string::npos && at < end;
         at = text.find(key, at + key.size())) {
        size_t i = at + key.size();
        while (i < end && isSpace(text[i])) {
            ++i;
        }
        if (i >= end || text[i] != ':') {
            continue;
        }
        ++i;
        while (i < end && isSpace(text[i])) {
            ++i;
        }
        if (i >= end || text[i] != '"') {
            continue;
        }
        bool slash = false;
        for (++i; i < end && text[i] != '"'; ++i) {
            slash = slash || text[i] == '/';
            i += text[i] == '\\' ? 1 : 0;
        }
        if (!slash) {
            return "its mimeType at byte " + std::to_string(at) + " names no type/subtype";
        }
    }
    return {};
}

uint32_t le32(const std::string& bytes, size_t at) {
    return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 |
           uint32_t(uint8_t(bytes[at + 2])) << 16 | uint32_t(uint8_t(bytes[at + 3])) << 24;
}

std::string gltfRefusal(std::FILE* file, bool binary) {
    std::string bytes;
    if (!readAll(file, bytes)) {
        return "it cannot be read whole (a model file of at most 1 GiB)";
    }
    if (!binary) {
        return mimeTypeRefusal(bytes, 0, bytes.size());
    }
    // A header of magic, version and length, then chunks of length, type and data.
    if (bytes.size() < 12 || bytes.compare(0, 4, "glTF") != 0) {
        return {};  // not binary glTF: assimp says so itself
    }
    if (le32(bytes, 8) > bytes.size()) {
        return "its header claims " + std::to_string(le32(bytes, 8)) + " bytes, more than its " +
               std::to_string(bytes.size());
    }
    if (le32(bytes, 4) != 2) {
        // Version 1: one content of the length at byte 12, then the binary body.
        const uint64_t content = bytes.size() >= 20 ? le32(bytes, 12) : 0;
        return content + 20 > bytes.size() ? "its content reaches past the end of the file"
                                           : mimeTypeRefusal(bytes, 20, size_t(20 + content));
    }
    for (uint64_t at = 12; at + 8 <= bytes.size();) {
        const uint64_t length = le32(bytes, size_t(at));
        if (at + 8 + length > bytes.size()) {
            return "its chunk at byte " + std::to_string(at) + " claims " + std::to_string(length) +
                   " bytes, past the end of the file";
        }
        if (le32(bytes, size_t(at + 4)) == 0x4E4F534Au) {  // "JSON"
            if (std::string refusal =
                    mimeTypeRefusal(bytes, size_t(at + 8), size_t(at + 8 + length));
                !refusal.empty()) {
                return refusal;
            }
        }
        at += 8 + length;
    }
    return {};
}

// The text between the end of the start tag at `at` and the next "<"; false for a tag that
// does not end, or ends in "/>" (no content).
bool elementContent(const std::string& text, size_t at, std::string& tag, std::string& content) {
    const size_t close = text.find('>', at);
    if (close == std::string::npos) {
        return false;
    }
    tag = text.substr(at, close - at);
    if (!tag.empty() && tag.back() == '/') {
        content.clear();
        return true;
    }
    const size_t next = text.find('<', close + 1);
    content = text.substr(close + 1, (next == std::string::npos ? text.size() : next) - close - 1);
    return true;
}

// Each start tag "<name" followed by a space or ">", with its position.
template <typename Visit>
bool forEachElement(const std::string& text, const std::string& name, Visit&& visit) {
    const std::string open = "<" + name;
    for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
        const size_t after = at + open.size();
        if (after < text.size() &&
            (text[after] == '>' || text[after] == '/' || isSpace(text[after]))) {
            if (!visit(at)) {
                return false;
            }
        }
    }
    return true;
}

std::string colladaRefusal(std::FILE* file) {
    std::string text;
    if (!readAll(file, text)) {
        return "it cannot be read whole (a model file of at most 1 GiB)";
    }
    std::string refusal;
    forEachElement(text, "float_array", [&](size_t at) {
        std::string tag, content;
        if (!elementContent(text, at, tag, content)) {
            return true;  // cut short: assimp says so
        }
        size_t countAt = std::string::npos;
        for (size_t i = tag.find("count=\""); i != std::string::npos;
             i = tag.find("count=\"", i + 1)) {
            if (i > 0 && isSpace(tag[i - 1])) {
                countAt = i + 7;
                break;
            }
        }
        std::istringstream numbers(content);
        uint64_t values = 0;
        for (std::string word; numbers >> word;) {
            ++values;
        }
        const size_t countEnd = countAt == std::string::npos ? countAt : tag.find('"', countAt);
        const std::string count =
            countEnd == std::string::npos ? std::string() : tag.substr(countAt, countEnd - countAt);
        if (count.empty() || count.size() > 18 ||
            count.find_first_not_of("0123456789") != std::string::npos ||
            std::stoull(count) != values) {
            refusal = "its float_array at byte " + std::to_string(at) +
                      " does not say how many numbers it holds (" + std::to_string(values) + ")";
            return false;
        }
        return true;
    });
    for (const char* list : {"p", "vcount", "h"}) {
        if (!refusal.empty()) {
            break;
        }
        forEachElement(text, list, [&](size_t at) {
            std::string tag, content;
            if (elementContent(text, at, tag, content) &&
                content.find_first_not_of("0123456789 \t\r\n") != std::string::npos) {
                refusal = "its index list at byte " + std::to_string(at) +
                          " holds more than digits and spaces";
                return false;
            }
            return true;
        });
    }
    return refusal;
}

// A text STL ends with its "endsolid" line; without one it was cut short, and assimp would draw
// the facets before the cut as if they were all. A binary one (84 bytes of header and count,
// then 50 per facet, as assimp tells them apart) is left to assimp, which checks its size.
std::string stlRefusal(std::FILE* file) {
    if (std::fseek(file, 0, SEEK_END) != 0) {
        return "it cannot be read to its end";
    }
    const long size = std::ftell(file);
    std::string head(84, '\0');
    if (size < 0 || std::fseek(file, 0, SEEK_SET) != 0) {
        return "it cannot be read to its end";
    }
    head.resize(std::fread(head.data(), 1, head.size(), file));
    if (head.size() == 84 && uint64_t(size) == 84 + 50 * uint64_t(le32(head, 80))) {
        return {};
    }
    const size_t start = head.find_first_not_of(" \t\r\n");
    if (start == std::string::npos || head.compare(start, 5, "solid") != 0) {
        return {};  // neither: assimp says so itself
    }
    constexpr long tailBytes = 256;
    std::string tail(size_t(std::min(size, tailBytes)), '\0');
    if (std::fseek(file, size - long(tail.size()), SEEK_SET) != 0 ||
        std::fread(tail.data(), 1, tail.size(), file) != tail.size()) {
        return "it cannot be read to its end";
    }
    const size_t last = tail.find_last_not_of(" \t\r\n");
    const size_t lineStart = last == std::string::npos ? 0 : tail.find_last_of("\r\n", last);
    const std::string lastLine =
        last == std::string::npos ? std::string()
                                  : tail.substr(lineStart == std::string::npos ? 0 : lineStart + 1);
    const size_t word = lastLine.find_first_not_of(" \t");
    if (word == std::string::npos || lastLine.compare(word, 8, "endsolid") != 0) {
        return "its STL text ends before its endsolid line (the file is cut short)";
    }
    return {};
}

}  // namespace

std::string refusalOfFile(const std::string& name, std::FILE* file) {
    const std::string ending = lowerEnding(name);
    std::string refusal;
    if (ending == "ply") {
        refusal = plyRefusal(file);
    } else if (ending == "mtl") {
        refusal = mtlRefusal(file);
    } else if (ending == "gltf" || ending == "glb") {
        refusal = gltfRefusal(file, ending == "glb");
    } else if (ending == "dae") {
        refusal = colladaRefusal(file);
    } else if (ending == "stl") {
        refusal = stlRefusal(file);
    } else {
        return {};
    }
    std::fseek(file, 0, SEEK_SET);
    return refusal;
}

std::string refusalBeforeProcessing(const aiScene& scene) {
    for (unsigned m = 0; m < scene.mNumMeshes && scene.mMeshes != nullptr; ++m) {
        const aiMesh* mesh = scene.mMeshes[m];
        if (mesh == nullptr || mesh->mFaces == nullptr) {
            continue;
        }
        for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
            if (mesh->mFaces[f].mNumIndices == 0) {
                return "face " + std::to_string(f) + " of mesh " + std::to_string(m) +
                       " has no corners (the file may be cut short)";
            }
        }
    }
    return {};
}
