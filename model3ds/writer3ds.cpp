/*
 * Serialises a File3ds into nested chunks, each a 16-bit id, a 32-bit length and its contents.
 * ChunkWriter appends to one buffer and keeps a stack of the chunks still open, so each begin
 * needs its end before the bytes are used. write3ds first runs check3ds, whose limits the 16-bit
 * count casts in writeMesh depend on, then nests materials, objects and keyframer data in the main
 * chunk. write3dsFile builds all the bytes in memory before it opens the file, so a refused model
 * leaves a file already at that path untouched.
 */
#include "model3ds/writer3ds.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "model3ds/chunk_ids.h"
#include "platform/file_handle.h"
#include "platform/little_endian.h"

namespace id = chunk3ds;

void ChunkWriter::begin(uint16_t id) {
    // An offset is kept, not a pointer, because the buffer may move as it grows.
    open.push_back(bytes.size());
    u16(id);
    u32(0);
}

void ChunkWriter::end() {
    if (open.empty()) {
        return;
    }
    const size_t start = open.back();
    open.pop_back();
    // The length covers the six header bytes and all nested chunks: a chunk holding one u16 has
    // length 8.
    const uint32_t length = static_cast<uint32_t>(bytes.size() - start);
    for (int i = 0; i < 4; ++i) {
        // The length field starts after the two id bytes and is stored low byte first, so 264
        // becomes 08 01 00 00.
        bytes[start + 2 + i] = static_cast<uint8_t>(length >> (8 * i));
    }
}

void ChunkWriter::u8(uint8_t value) {
    bytes.push_back(value);
}

void ChunkWriter::u16(uint16_t value) {
    appendLe16(bytes, value);
}

void ChunkWriter::u32(uint32_t value) {
    appendLe32(bytes, value);
}

void ChunkWriter::f32(float value) {
    uint32_t bits;
    // Copies the bit pattern, where a cast would convert the value: 1.0f must go out as
    // 0x3F800000, not as 1.
    std::memcpy(&bits, &value, sizeof bits);
    u32(bits);
}

void ChunkWriter::string(const std::string& text) {
    const char* c = text.c_str();
    // The added 1 takes in the terminating zero, so an empty text still writes one byte.
    bytes.insert(bytes.end(), c, c + std::strlen(c) + 1);
}

void ChunkWriter::raw(const std::vector<uint8_t>& data) {
    bytes.insert(bytes.end(), data.begin(), data.end());
}

void ChunkWriter::leaf(uint16_t id, const std::vector<uint8_t>& data) {
    begin(id);
    raw(data);
    end();
}

namespace {

// The largest count a 16-bit field holds; 65536 would be cast to 0 and the list would read as
// empty.
constexpr size_t maxCount = 0xFFFF;

uint8_t gammaCorrected(uint8_t value) {
    // 0 and 255 map to themselves, while 128 gives about 55.98 and is rounded to 56.
    return static_cast<uint8_t>(std::lround(255.0 * std::pow(value / 255.0, 2.2)));
}

// The parameter id does not hide the namespace alias: a name before "::" is looked up among
// namespaces and types, so id::Color24 still names the constant. With the twin the chunk takes 6 +
// 9 + 9 = 24 bytes.
void writeColor(ChunkWriter& out, uint16_t id, const Color24& color, bool gammaTwin) {
    out.begin(id);
    out.leaf(id::Color24, {color.red, color.green, color.blue});
    if (gammaTwin) {
        out.leaf(id::LinearColor24, {gammaCorrected(color.red), gammaCorrected(color.green),
                                     gammaCorrected(color.blue)});
    }
    out.end();
}

// The percentage sits in a chunk of its own inside the outer one, 6 + 8 = 14 bytes in all. It is
// written as given, without a limit of 100.
void writePercent(ChunkWriter& out, uint16_t id, uint16_t percent) {
    out.begin(id);
    out.begin(id::PercentInt);
    out.u16(percent);
    out.end();
    out.end();
}

void writeFloatLeaf(ChunkWriter& out, uint16_t id, float value) {
    out.begin(id);
    out.f32(value);
    out.end();
}

void writeMap(ChunkWriter& out, uint16_t id, const TextureMap3ds& map) {
    out.begin(id);
    out.begin(id::PercentInt);
    out.u16(map.percent);
    out.end();
    out.begin(id::MapFileName);
    out.string(map.fileName);
    out.end();
    if (map.writeParameters) {
        out.begin(id::MapTiling);
        out.u16(map.tiling);
        out.end();
        writeFloatLeaf(out, id::MapBlur, map.blur);
        writeFloatLeaf(out, id::MapUScale, map.uScale);
        writeFloatLeaf(out, id::MapVScale, map.vScale);
        writeFloatLeaf(out, id::MapUOffset, map.uOffset);
        writeFloatLeaf(out, id::MapVOffset, map.vOffset);
        writeFloatLeaf(out, id::MapRotation, map.rotation);
    }
    out.end();
}

void writeMaterial(ChunkWriter& out, const Material3ds& material) {
    out.begin(id::Material);
    out.begin(id::MaterialName);
    out.string(material.name);
    out.end();
    // The optional fields are tested for being set, not for being nonzero: a shininess of 0 still
    // writes its chunk.
    if (material.ambient) {
        writeColor(out, id::Ambient, *material.ambient, material.gammaTwins);
    }
    if (material.diffuse) {
        writeColor(out, id::Diffuse, *material.diffuse, material.gammaTwins);
    }
    if (material.specular) {
        writeColor(out, id::Specular, *material.specular, material.gammaTwins);
    }
    if (material.shininess) {
        writePercent(out, id::Shininess, *material.shininess);
    }
    if (material.shininessStrength) {
        writePercent(out, id::ShininessStrength, *material.shininessStrength);
    }
    if (material.transparency) {
        writePercent(out, id::Transparency, *material.transparency);
    }
    if (material.twoSided) {
        // The presence of this chunk is the whole message, so it has no contents and its length is
        // 6.
        out.leaf(id::TwoSided, {});
    }
    if (material.selfIllumination) {
        writePercent(out, id::SelfIllumination, *material.selfIllumination);
    }
    if (material.shading) {
        out.begin(id::Shading);
        out.u16(*material.shading);
        out.end();
    }
    if (material.textureMap) {
        writeMap(out, id::TextureMap, *material.textureMap);
    }
    if (material.bumpMap) {
        writeMap(out, id::BumpMap, *material.bumpMap);
    }
    if (!material.mapNameInMaterial.empty()) {
        out.begin(id::MapFileName);
        out.string(material.mapNameInMaterial);
        out.end();
    }
    out.end();
}

void writePoint(ChunkWriter& out, const std::array<float, 3>& point) {
    for (float c : point) {
        out.f32(c);
    }
}

void writeMesh(ChunkWriter& out, const Object3ds& object) {
    out.begin(id::TriangleMesh);

    out.begin(id::VertexList);
    // The count is written even when it is zero, so a mesh always has a vertex list, unlike the
    // texture coordinates below.
    out.u16(static_cast<uint16_t>(object.vertices.size()));
    for (const auto& vertex : object.vertices) {
        writePoint(out, vertex);
    }
    out.end();

    if (!object.texCoords.empty()) {
        out.begin(id::TexCoords);
        out.u16(static_cast<uint16_t>(object.texCoords.size()));
        for (const auto& uv : object.texCoords) {
            out.f32(uv[0]);
            out.f32(uv[1]);
        }
        out.end();
    }

    if (object.localAxis) {
        out.begin(id::LocalAxis);
        // Three axes and then the origin: twelve floats, 48 bytes of contents.
        writePoint(out, {1, 0, 0});
        writePoint(out, {0, 1, 0});
        writePoint(out, {0, 0, 1});
        writePoint(out, {0, 0, 0});
        out.end();
    }

    out.begin(id::FaceList);
    out.u16(static_cast<uint16_t>(object.faces.size()));
    for (const auto& face : object.faces) {
        out.u16(face[0]);
        out.u16(face[1]);
        out.u16(face[2]);
        out.u16(0x0007);  // all three edges visible
    }
    // These lists and the smoothing groups belong inside the face list, so its end() comes after
    // them; closing it earlier would make them its siblings and shorten its length.
    for (const FaceMaterial3ds& list : object.faceMaterials) {
        out.begin(id::FaceMaterial);
        out.string(list.materialName);
        out.u16(static_cast<uint16_t>(list.faces.size()));
        for (uint16_t face : list.faces) {
            out.u16(face);
        }
        out.end();
    }
    // No count goes with the groups. A reader has to take it from the face count, which is why
    // check3ds insists that the two agree.
    if (!object.smoothingGroups.empty()) {
        out.begin(id::SmoothingGroups);
        for (uint32_t group : object.smoothingGroups) {
            out.u32(group);
        }
        out.end();
    }
    out.end();

    out.end();
}

void writeObject(ChunkWriter& out, const Object3ds& object) {
    out.begin(id::NamedObject);
    out.string(object.name);
    if (object.hidden) {
        out.leaf(id::ObjectHidden, {});
    }
    // The kind alone decides what is written: vertices set on a camera or light are left out,
    // though check3ds still counts them.
    switch (object.kind) {
        case ObjectKind3ds::Mesh:
            writeMesh(out, object);
            break;
        case ObjectKind3ds::Camera:
            out.begin(id::Camera);
            writePoint(out, object.camera.position);
            writePoint(out, object.camera.target);
            out.f32(object.camera.roll);
            out.f32(object.camera.lens);
            out.end();
            break;
        case ObjectKind3ds::Light:
            out.begin(id::Light);
            writePoint(out, object.light.position);
            out.leaf(id::Color24,
                     {object.light.color.red, object.light.color.green, object.light.color.blue});
            out.end();
            break;
    }
    out.end();
}

// One node per object with its name, pivot and a single-key position track: enough for a
// reader to have to pass over a realistic keyframer block.
void writeKeyframer(ChunkWriter& out, const File3ds& file) {
    out.begin(id::Keyframer);
    out.begin(id::KeyframerHeader);
    out.u16(5);  // revision
    out.string("MAXSCENE");
    out.u16(100);  // animation length
    out.end();
    out.begin(id::KeyframerFrames);
    out.u32(0);
    out.u32(100);
    out.end();
    // A node repeats its object's name, the link between the two blocks. Cameras and lights get
    // one as well, and the pivot and position are zero whatever the object holds.
    for (const Object3ds& object : file.objects) {
        out.begin(id::ObjectNode);
        out.begin(id::NodeHeader);
        out.string(object.name);
        out.u16(0);
        out.u16(0);
        out.u16(0xFFFF);  // no parent
        out.end();
        out.begin(id::Pivot);
        writePoint(out, {0, 0, 0});
        out.end();
        out.begin(id::PositionTrack);
        out.u16(0);  // flags
        out.u32(0);
        out.u32(0);
        out.u32(1);  // key count
        out.u32(0);  // frame
        out.u16(0);  // no spline terms
        writePoint(out, {0, 0, 0});
        out.end();
        out.end();
    }
    out.end();
}

std::string countProblem(const std::string& what, const std::string& owner, size_t count) {
    return what + " of \"" + owner + "\" holds " + std::to_string(count) +
           " entries, more than the 65535 a 3DS count can hold";
}

}  // namespace

// Stops at the first problem, going through the objects in order. Materials and the face numbers
// inside the material lists are not examined.
std::string check3ds(const File3ds& file) {
    for (const Object3ds& object : file.objects) {
        if (object.vertices.size() > maxCount) {
            return countProblem("the vertex list", object.name, object.vertices.size());
        }
        if (object.faces.size() > maxCount) {
            return countProblem("the face list", object.name, object.faces.size());
        }
        if (object.texCoords.size() > maxCount) {
            return countProblem("the texture coordinate list", object.name,
                                object.texCoords.size());
        }
        for (const FaceMaterial3ds& list : object.faceMaterials) {
            if (list.faces.size() > maxCount) {
                return countProblem("the face material list", object.name, list.faces.size());
            }
        }
        // An empty list passes because its chunk is then omitted; three groups for two faces are
        // refused.
        if (!object.smoothingGroups.empty() &&
            object.smoothingGroups.size() != object.faces.size()) {
            return "the smoothing groups of \"" + object.name + "\" number " +
                   std::to_string(object.smoothingGroups.size()) + ", not one per face (" +
                   std::to_string(object.faces.size()) + ")";
        }
    }
    return {};
}

bool write3ds(const File3ds& file, std::vector<uint8_t>& bytes, std::string& error) {
    // This also clears an old message on success. On failure the caller's bytes keep their former
    // contents.
    error = check3ds(file);
    if (!error.empty()) {
        return false;
    }
    ChunkWriter out;
    out.begin(id::Main);
    if (file.version) {
        out.begin(id::Version);
        out.u32(*file.version);
        out.end();
    }
    out.begin(id::Editor);
    if (file.meshVersion) {
        out.begin(id::MeshVersion);
        out.u32(*file.meshVersion);
        out.end();
    }
    for (const Material3ds& material : file.materials) {
        writeMaterial(out, material);
    }
    if (file.masterScale) {
        writeFloatLeaf(out, id::MasterScale, *file.masterScale);
    }
    for (const Object3ds& object : file.objects) {
        writeObject(out, object);
    }
    // The editor chunk is closed here so that the keyframer block becomes its sibling inside the
    // main chunk.
    out.end();
    if (file.keyframer) {
        writeKeyframer(out, file);
    }
    out.end();
    // Taken after the last end(), when every length has been filled in; the caller's former bytes
    // are replaced, not appended to.
    bytes = std::move(out.bytes);
    return true;
}

bool write3dsFile(const File3ds& file, const std::string& path, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!write3ds(file, bytes, error)) {
        error = path + ": " + error;
        return false;
    }
    FileHandle stream = openForWriting(path);
    if (!stream) {
        error = path + ": cannot be created (" + std::strerror(errno) + ")";
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stream.get()) == bytes.size();
    // The stream is closed even after a short write, and the result counts too: buffered data may
    // reach the disk only now, so a full disk can first show here. An incomplete file is not
    // removed here.
    const bool closed = closeFile(stream);
    if (!written || !closed) {
        error = path + ": could not be written completely";
        return false;
    }
    return true;
}
