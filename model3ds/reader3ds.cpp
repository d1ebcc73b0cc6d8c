#include "model3ds/reader3ds.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "model3ds/chunk_ids.h"
#include "platform/file_handle.h"
#include "platform/little_endian.h"

namespace id = chunk3ds;

namespace {

constexpr uint32_t headerSize = 6;

// One chunk being read. `length` is the length the file gives; `end` is where reading stops,
// the chunk's end or, for a chunk that reaches too far, the end of its parent.
struct Chunk {
    uint16_t id = 0;
    uint32_t length = 0;
    uint32_t bytesRead = 0;
    long start = 0;  // file offset of the header
    long end = 0;

    long remaining() const { return end - (start + static_cast<long>(bytesRead)); }
};

std::string hex(uint16_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", value);
    return text;
}

class Reader3ds {
  public:
    Reader3ds(std::FILE* stream, const std::string& path, std::vector<ModelMaterial>& materials,
              std::vector<ModelObject>& objects, LoadReport& report)
        : stream(stream), path(path), materials(materials), objects(objects), report(report) {}

    bool read();

  private:
    // Reads the next header inside parent; false (reported) when it is cut short or claims
    // less than itself. A chunk reaching past its parent is reported and cut to the parent.
    bool readChunkHeader(Chunk& chunk, const Chunk& parent);
    bool readBytes(Chunk& chunk, void* data, long count);
    bool readString(Chunk& chunk, std::string& text, size_t maxLength);
    template <typename Handle>
    void readChildren(Chunk& parent, Handle&& handle);
    void skipToEnd(Chunk& chunk);

    // The handlers. Those returning bool read one child of a known parent and return false
    // when that child was damaged, which ends its parent.
    void readMainChunk(Chunk& main);
    bool readVersion(Chunk& chunk);
    void readEditorChunk(Chunk& editor);
    void readMaterialChunk(Chunk& chunk);
    bool readMaterialChild(Chunk& child, ModelMaterial& material);
    bool readColor(Chunk& chunk, Rgba& color);
    bool readPercentage(Chunk& chunk, long bytes, uint32_t& percent);
    void readMapChunk(Chunk& chunk, ModelMaterial& material);
    void readObjectChunk(Chunk& chunk);
    void readMeshChunk(Chunk& chunk, ModelObject& object);
    bool readMeshChild(Chunk& child, ModelObject& object, bool insideFaceList);
    bool readVertexList(Chunk& chunk, ModelObject& object);
    bool readFaceList(Chunk& chunk, ModelObject& object);
    bool readFaceMaterial(Chunk& chunk, ModelObject& object);
    bool readTexCoords(Chunk& chunk, ModelObject& object);
    template <typename Record, typename Decode>
    bool readList(Chunk& chunk, long size, const char* what, std::vector<Record>& records,
                  int32_t& count, Decode&& decode);
    void dropFacesOutsideVertices(ModelObject& object, long offset);

    void fail(const std::string& message);
    void damaged(const std::string& problem, long offset);

    std::FILE* stream;
    const std::string& path;
    std::vector<ModelMaterial>& materials;
    std::vector<ModelObject>& objects;
    LoadReport& report;
    bool reportedDamage = false;
    bool warnedVersion = false;
};

void Reader3ds::fail(const std::string& message) {
    report.failure({"Error", message, MessageOwner::None});
}

void Reader3ds::damaged(const std::string& problem, long offset) {
    if (reportedDamage) {
        report.markFailed();
        return;
    }
    reportedDamage = true;
    report.failure({"Error",
                    "Damaged 3DS file " + path + ": " + problem + " at byte " +
                        std::to_string(offset) + "; what was read before it is kept.",
                    MessageOwner::None});
}

bool Reader3ds::readChunkHeader(Chunk& chunk, const Chunk& parent) {
    chunk.start = parent.start + static_cast<long>(parent.bytesRead);
    chunk.bytesRead = 0;
    uint8_t header[headerSize];
    const long available = std::min<long>(parent.remaining(), headerSize);
    const size_t got = std::fread(header, 1, static_cast<size_t>(available), stream);
    chunk.bytesRead = static_cast<uint32_t>(got);
    if (got < headerSize) {
        damaged(got < static_cast<size_t>(available) ? "the file ends inside a chunk header"
                                                     : "a chunk header is cut short",
                chunk.start);
        return false;
    }
    chunk.id = readLe16(header);
    chunk.length = readLe32(header + 2);
    if (chunk.length < headerSize) {
        damaged("chunk " + hex(chunk.id) + " claims " + std::to_string(chunk.length) +
                    " bytes, less than its own header",
                chunk.start);
        return false;
    }
    chunk.end = chunk.start + static_cast<long>(chunk.length);
    if (chunk.end > parent.end || chunk.end < chunk.start) {
        damaged("chunk " + hex(chunk.id) + " of " + std::to_string(chunk.length) +
                    " bytes reaches past " +
                    (parent.id == 0 ? std::string("the end of the file")
                                    : "its parent chunk " + hex(parent.id)),
                chunk.start);
        chunk.end = parent.end;
    }
    return true;
}

bool Reader3ds::readBytes(Chunk& chunk, void* data, long count) {
    if (count > chunk.remaining()) {
        return false;
    }
    const size_t got = std::fread(data, 1, static_cast<size_t>(count), stream);
    chunk.bytesRead += static_cast<uint32_t>(got);
    if (got < static_cast<size_t>(count)) {
        damaged("the file ends early", chunk.start + static_cast<long>(chunk.bytesRead));
        return false;
    }
    return true;
}

bool Reader3ds::readString(Chunk& chunk, std::string& text, size_t maxLength) {
    text.clear();
    while (chunk.remaining() > 0) {
        const int c = std::fgetc(stream);
        if (c == EOF) {
            damaged("the file ends early", chunk.start + static_cast<long>(chunk.bytesRead));
            return false;
        }
        ++chunk.bytesRead;
        if (c == 0) {
            return true;
        }
        if (text.size() < maxLength) {
            text.push_back(static_cast<char>(c));
        }
    }
    damaged("a name in chunk " + hex(chunk.id) + " has no terminating zero", chunk.start);
    return false;
}

void Reader3ds::skipToEnd(Chunk& chunk) {
    std::fseek(stream, chunk.end, SEEK_SET);
    chunk.bytesRead = static_cast<uint32_t>(chunk.end - chunk.start);
}

// The traversal of every level: children one after another until the parent's bytes are used
// up; each child ends where its length says, whatever its handler read of it. A damaged child
// ends the parent.
template <typename Handle>
void Reader3ds::readChildren(Chunk& parent, Handle&& handle) {
    while (parent.remaining() > 0) {
        Chunk child;
        if (!readChunkHeader(child, parent)) {
            return;
        }
        const bool whole = handle(child);
        skipToEnd(child);
        parent.bytesRead += child.bytesRead;
        if (!whole) {
            return;
        }
    }
}

bool Reader3ds::read() {
    std::fseek(stream, 0, SEEK_END);
    const long fileSize = std::ftell(stream);
    std::fseek(stream, 0, SEEK_SET);
    Chunk file;
    file.end = fileSize < 0 ? 0 : fileSize;

    Chunk main;
    uint8_t header[headerSize];
    if (std::fread(header, 1, headerSize, stream) < 2 || readLe16(header) != id::Main) {
        fail("Unable to load PRIMARY chuck from file: " + path + "!");
        return false;
    }
    std::fseek(stream, 0, SEEK_SET);
    if (readChunkHeader(main, file)) {
        readMainChunk(main);
    }
    return true;
}

void Reader3ds::readMainChunk(Chunk& main) {
    readChildren(main, [&](Chunk& child) {
        switch (child.id) {
            case id::Version:
                return readVersion(child);
            case id::Editor:
                readEditorChunk(child);
                return true;
            default:
                return true;
        }
    });
}

bool Reader3ds::readVersion(Chunk& chunk) {
    uint8_t data[4];
    if (!readBytes(chunk, data, sizeof data)) {
        damaged("the version chunk holds fewer than 4 bytes", chunk.start);
        return false;
    }
    // One warning per file, even if a malformed file repeats the version chunk.
    if (readLe16(data) > 3 && !warnedVersion) {
        warnedVersion = true;
        report.warning({"Warning", "This 3DS file is over version 3 so it may load incorrectly",
                        MessageOwner::None});
    }
    return true;
}

void Reader3ds::readEditorChunk(Chunk& editor) {
    readChildren(editor, [&](Chunk& child) {
        if (child.id == id::Material) {
            readMaterialChunk(child);
        } else if (child.id == id::NamedObject) {
            readObjectChunk(child);
        }
        return true;
    });
}

void Reader3ds::readMaterialChunk(Chunk& chunk) {
    ModelMaterial material;
    readChildren(chunk, [&](Chunk& child) { return readMaterialChild(child, material); });
    materials.push_back(std::move(material));
}

bool Reader3ds::readMaterialChild(Chunk& child, ModelMaterial& material) {
    uint32_t percent = 0;
    switch (child.id) {
        case id::MaterialName:
            return readString(child, material.name, maxNameLength);
        case id::Ambient:
            return readColor(child, material.ambient);
        case id::Diffuse:
            return readColor(child, material.diffuse);
        case id::Specular:
            return readColor(child, material.specular);
        case id::Shininess:
            if (!readPercentage(child, 1, percent)) {
                return false;
            }
            material.shininess = static_cast<float>(percent);
            return true;
        case id::ShininessStrength: {
            if (!readPercentage(child, 2, percent)) {
                return false;
            }
            // Applies to the specular colour read so far: a strength before the colour scales
            // nothing, as in the files this reader was made for.
            const float scale = 0.01f * percent;
            for (int c = 0; c < 3; ++c) {
                material.specular[c] *= scale;
            }
            material.specular[3] = 1.0f;
            return true;
        }
        case id::SelfIllumination: {
            if (!readPercentage(child, 1, percent)) {
                return false;
            }
            const float scale = 0.01f * percent;
            for (int c = 0; c < 3; ++c) {
                material.emission[c] = material.diffuse[c] * scale;
            }
            material.emission[3] = 1.0f;
            return true;
        }
        case id::TextureMap:
            readMapChunk(child, material);
            return true;
        case id::MapFileName:
            return readString(child, material.textureFile, maxNameLength);
        default:
            return true;
    }
}

// A colour chunk holds the colour in its first nested chunk; the gamma-corrected twin that
// often follows it is passed over. Nested chunks of three bytes are the rule, but files from
// some exporters hold three floats (0x0010) instead, which read as bytes would give nonsense.
bool Reader3ds::readColor(Chunk& chunk, Rgba& color) {
    if (chunk.remaining() <= 0) {
        return true;
    }
    Chunk value;
    if (!readChunkHeader(value, chunk)) {
        return false;
    }
    const bool floats = value.id == id::ColorFloat;
    uint8_t data[12];
    if (!readBytes(value, data, floats ? 12 : 3)) {
        damaged("colour chunk " + hex(value.id) + " holds fewer than " + (floats ? "12" : "3") +
                    " bytes",
                value.start);
        return false;
    }
    for (int c = 0; c < 3; ++c) {
        const float channel = floats ? readLeFloat(data + 4 * c) : data[c] * (1.0f / 255.0f);
        color[c] = channel > 0.0f ? std::min(channel, 1.0f) : 0.0f;  // NaN becomes 0 too
    }
    color[3] = 1.0f;
    return true;
}

// A percentage chunk holds its value in the first one or two bytes of its first nested chunk,
// or, in the float form (0x0031), as a real, which is rounded.
bool Reader3ds::readPercentage(Chunk& chunk, long bytes, uint32_t& percent) {
    Chunk value;
    if (chunk.remaining() <= 0) {
        damaged("percentage chunk " + hex(chunk.id) + " holds no value", chunk.start);
        return false;
    }
    if (!readChunkHeader(value, chunk)) {
        return false;
    }
    const bool real = value.id == id::PercentFloat;
    uint8_t data[4] = {0, 0, 0, 0};
    if (!readBytes(value, data, real ? 4 : bytes)) {
        damaged("percentage chunk " + hex(value.id) + " holds fewer than " +
                    std::to_string(real ? 4 : bytes) + " bytes",
                value.start);
        return false;
    }
    const float limit = bytes == 1 ? 255.0f : 65535.0f;
    const float number = readLeFloat(data);
    percent = !real ? readLe16(data) : number > 0.0f ? std::lround(std::min(number, limit)) : 0;
    return true;
}

void Reader3ds::readMapChunk(Chunk& chunk, ModelMaterial& material) {
    readChildren(chunk, [&](Chunk& child) {
        return child.id != id::MapFileName ||
               readString(child, material.textureFile, maxNameLength);
    });
}

void Reader3ds::readObjectChunk(Chunk& chunk) {
    ModelObject object;
    if (readString(chunk, object.name, maxNameLength)) {
        readChildren(chunk, [&](Chunk& child) {
            if (child.id == id::TriangleMesh) {
                readMeshChunk(child, object);
            }
            return true;
        });
    }
    dropFacesOutsideVertices(object, chunk.start);
    objects.push_back(std::move(object));
}

void Reader3ds::readMeshChunk(Chunk& chunk, ModelObject& object) {
    readChildren(chunk, [&](Chunk& child) { return readMeshChild(child, object, false); });
}

// The chunks nested in a face list (face material lists, smoothing groups) are taken as if the
// mesh held them; a face list inside a face list is passed over.
bool Reader3ds::readMeshChild(Chunk& child, ModelObject& object, bool insideFaceList) {
    switch (child.id) {
        case id::VertexList:
            return readVertexList(child, object);
        case id::FaceList:
            if (insideFaceList) {
                return true;
            }
            if (!readFaceList(child, object)) {
                return false;
            }
            readChildren(child, [&](Chunk& nested) { return readMeshChild(nested, object, true); });
            return true;
        case id::FaceMaterial:
            return readFaceMaterial(child, object);
        case id::TexCoords:
            return readTexCoords(child, object);
        default:
            return true;
    }
}

// A 16-bit count, then up to that many records of `size` bytes: the complete records are kept
// (and counted) even when the chunk holds fewer than its count, which is reported.
template <typename Record, typename Decode>
bool Reader3ds::readList(Chunk& chunk, long size, const char* what, std::vector<Record>& records,
                         int32_t& count, Decode&& decode) {
    uint8_t countBytes[2];
    if (!readBytes(chunk, countBytes, 2)) {
        damaged(std::string(what) + " list without a count", chunk.start);
        return false;
    }
    const long wanted = readLe16(countBytes);
    const long whole = std::min(wanted, chunk.remaining() / size);
    std::vector<uint8_t> data(static_cast<size_t>(whole * size));
    const bool complete = readBytes(chunk, data.data(), whole * size) && whole == wanted;
    records.resize(static_cast<size_t>(whole));
    for (long i = 0; i < whole; ++i) {
        records[i] = decode(&data[static_cast<size_t>(i * size)]);
    }
    count = static_cast<int32_t>(whole);
    if (!complete) {
        damaged(std::string("the ") + what + " list holds " + std::to_string(whole) + " of its " +
                    std::to_string(wanted) + " records",
                chunk.start);
    }
    return complete;
}

bool Reader3ds::readVertexList(Chunk& chunk, ModelObject& object) {
    return readList(chunk, 12, "vertex", object.vertices, object.vertexCount, [](const uint8_t* p) {
        return Vector3(readLeFloat(p), readLeFloat(p + 4), readLeFloat(p + 8));
    });
}

// Only the count and the records: the chunks nested after them are read by the caller.
bool Reader3ds::readFaceList(Chunk& chunk, ModelObject& object) {
    return readList(chunk, 8, "face", object.faces, object.faceCount, [](const uint8_t* p) {
        return ModelFace{readLe16(p), readLe16(p + 2),
                         readLe16(p + 4)};  // the edge flags are dropped
    });
}

// One material for the whole object: the list's face numbers are not used. The last list of
// an object decides its material, while hasTexture, once set by any list, stays set.
bool Reader3ds::readFaceMaterial(Chunk& chunk, ModelObject& object) {
    std::string name;
    if (!readString(chunk, name, maxNameLength)) {
        return false;
    }
    for (size_t i = 0; i < materials.size(); ++i) {
        if (materials[i].name != name) {
            object.materialIndex = -1;
            continue;
        }
        object.materialIndex = static_cast<int32_t>(i);
        if (!materials[i].textureFile.empty()) {
            object.hasTexture = true;
        }
        break;
    }
    return true;
}

bool Reader3ds::readTexCoords(Chunk& chunk, ModelObject& object) {
    return readList(chunk, 8, "texture coordinate", object.texCoords, object.texCoordCount,
                    [](const uint8_t* p) {
                        return TexCoord{readLeFloat(p), readLeFloat(p + 4)};
                    });
}

void Reader3ds::dropFacesOutsideVertices(ModelObject& object, long offset) {
    const auto outside = [&](const ModelFace& face) {
        return face[0] >= object.vertexCount || face[1] >= object.vertexCount ||
               face[2] >= object.vertexCount;
    };
    const auto kept = std::remove_if(object.faces.begin(), object.faces.end(), outside);
    const long dropped = object.faces.end() - kept;
    if (dropped == 0) {
        return;
    }
    object.faces.erase(kept, object.faces.end());
    object.faceCount = static_cast<int32_t>(object.faces.size());
    damaged(std::to_string(dropped) + " faces of object \"" + object.name +
                "\" name vertices beyond its " + std::to_string(object.vertexCount) +
                " and were left out",
            offset);
}

}  // namespace

bool read3dsStream(std::FILE* stream, const std::string& path,
                   std::vector<ModelMaterial>& materials, std::vector<ModelObject>& objects,
                   LoadReport& report) {
    return Reader3ds(stream, path, materials, objects, report).read();
}

bool read3dsFile(const std::string& path, std::vector<ModelMaterial>& materials,
                 std::vector<ModelObject>& objects, LoadReport& report) {
    const FileHandle stream = openRegularFile(path);
    if (!stream) {
        report.failure({"Error", "Unable to find the file: " + path + "!", MessageOwner::None});
        return false;
    }
    return read3dsStream(stream.get(), path, materials, objects, report);
}
