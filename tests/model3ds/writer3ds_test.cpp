/*
 * Checks the bytes the 3DS writer produces, without using the reader. A model with many kinds of
 * chunk is written, and walk goes down through the result by chunk lengths, checking the nesting
 * and collecting ids that are then counted. Other tests look for an exact byte sequence, for
 * refusal of lists too long for the format and for errors that name the path. The last test covers
 * ChunkWriter alone, whose begin and end calls must pair up for the lengths to be right.
 */
#include "model3ds/writer3ds.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "model3ds/chunk_ids.h"
#include "tests/model3ds/model_files.h"

namespace {

// Little-endian: bytes 0x34, 0x12 give 0x1234. The shift binds tighter than the or. The caller
// must make sure that both bytes exist.
uint16_t u16At(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | b[at + 1] << 8;
}

uint32_t u32At(const std::vector<uint8_t>& b, size_t at) {
    // The high half is widened before the shift; as a promoted int, a value of 0x8000 or more
    // would overflow when moved up 16 bits.
    return u16At(b, at) | static_cast<uint32_t>(u16At(b, at + 2)) << 16;
}

// Declared ahead because childrenStart uses it.
bool isContainer(uint16_t id);

// Where the nested chunks of a chunk begin, or 0 for a chunk without any.
size_t childrenStart(const std::vector<uint8_t>& b, uint16_t id, size_t at) {
    if (id == chunk3ds::NamedObject) {
        // A zero-terminated name follows the 6-byte header, and the children follow the name. For
        // "mesh" the zero is at at + 10, so they begin at at + 11.
        size_t end = at + 6;
        while (b[end] != 0) {
            ++end;
        }
        return end + 1;
    }
    if (id == chunk3ds::FaceList) {
        // After the header come a 2-byte count and 8 bytes for each face. With one face the
        // children begin at at + 16.
        return at + 8 + 8 * size_t{u16At(b, at + 6)};
    }
    // 0 can stand for "none" because even a chunk at offset 0 has its children at 6 or later.
    return isContainer(id) ? at + 6 : 0;
}

// Lists the chunks whose children follow the header directly; named objects and face lists are
// handled by childrenStart. A container absent from here is treated as a leaf: its children are
// neither checked nor counted, so a new kind of container in the writer needs an entry.
bool isContainer(uint16_t id) {
    switch (id) {
        case chunk3ds::Main:
        case chunk3ds::Editor:
        case chunk3ds::Material:
        case chunk3ds::Ambient:
        case chunk3ds::Diffuse:
        case chunk3ds::Specular:
        case chunk3ds::Shininess:
        case chunk3ds::ShininessStrength:
        case chunk3ds::SelfIllumination:
        case chunk3ds::Transparency:
        case chunk3ds::TextureMap:
        case chunk3ds::BumpMap:
        case chunk3ds::TriangleMesh:
        case chunk3ds::Keyframer:
        case chunk3ds::ObjectNode:
            return true;
        default:
            return false;
    }
}

// Walks the chunk tree and checks that every container is filled exactly by its children.
// Returns the ids met, in file order.
std::vector<uint16_t> walk(const std::vector<uint8_t>& bytes) {
    std::vector<uint16_t> ids;
    // A std::function captured by reference lets the lambda call itself.
    std::function<void(size_t, size_t)> children = [&](size_t begin, size_t end) {
        size_t at = begin;
        while (at < end) {
            EXPECT_LE(at + 6, end) << "header past its parent at " << at;
            // The expectation above records the failure but does not stop the test, so this return
            // keeps the header from being read past the end. It also catches 1 to 5 stray bytes
            // after the last child.
            if (at + 6 > end) {
                return;
            }
            const uint16_t id = u16At(bytes, at);
            const uint32_t length = u32At(bytes, at + 2);
            EXPECT_GE(length, 6u);
            EXPECT_LE(at + length, end) << "chunk " << std::hex << id << " past its parent";
            // A length of 0 would never move the walk forward, and one past the parent would lead
            // it into foreign bytes, so this level is given up.
            if (length < 6 || at + length > end) {
                return;
            }
            ids.push_back(id);
            if (const size_t start = childrenStart(bytes, id, at)) {
                children(start, at + length);
            }
            at += length;
        }
    };
    children(0, bytes.size());
    return ids;
}

size_t countOf(const std::vector<uint16_t>& ids, uint16_t id) {
    return std::count(ids.begin(), ids.end(), id);
}

// The references returned by emplace_back hold only until their vector grows. The mesh is
// therefore filled completely before the camera and the light are added.
File3ds everyChunkKind() {
    File3ds file;
    file.keyframer = true;
    Material3ds& material = file.materials.emplace_back(fullMaterial());
    // Adds a third map file name, beside those of the texture map and the bump map.
    material.mapNameInMaterial = "DIRECT.BMP";
    Object3ds& mesh = file.objects.emplace_back();
    mesh.name = "mesh";
    mesh.hidden = true;
    mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    mesh.faces = {{0, 1, 2}};
    mesh.texCoords = {{0, 0}, {1, 0}, {1, 1}};
    mesh.faceMaterials = {{"STONE", {0}}};
    mesh.smoothingGroups = {1};
    file.objects.emplace_back().kind = ObjectKind3ds::Camera;
    file.objects.emplace_back().kind = ObjectKind3ds::Light;
    return file;
}

TEST(Writer3ds, EveryChunkKindNestsExactlyInItsParent) {
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(write3ds(everyChunkKind(), bytes, error)) << error;
    // The main chunk's length, stored after its 2-byte id, must cover the whole file.
    EXPECT_EQ(u32At(bytes, 2), bytes.size());
    const std::vector<uint16_t> ids = walk(bytes);
    struct Expected {
        uint16_t id;
        size_t count;
    };
    const Expected expected[] = {
        {chunk3ds::Main, 1},
        {chunk3ds::Version, 1},
        {chunk3ds::Editor, 1},
        {chunk3ds::MeshVersion, 1},
        {chunk3ds::MasterScale, 1},
        {chunk3ds::Material, 1},
        {chunk3ds::LinearColor24, 3},
        {chunk3ds::PercentInt, 6},
        {chunk3ds::MapFileName, 3},
        {chunk3ds::MapTiling, 2},
        {chunk3ds::NamedObject, 3},
        {chunk3ds::TriangleMesh, 1},
        {chunk3ds::Camera, 1},
        {chunk3ds::Light, 1},
        {chunk3ds::Keyframer, 1},
        {chunk3ds::ObjectNode, 3},
        {chunk3ds::ObjectHidden, 1},
        {chunk3ds::FaceMaterial, 1},
        {chunk3ds::SmoothingGroups, 1},
    };
    for (const Expected& e : expected) {
        EXPECT_EQ(countOf(ids, e.id), e.count) << "chunk 0x" << std::hex << e.id;
    }
}

TEST(Writer3ds, GammaTwinFollowsTheColourItCorrects) {
    File3ds file;
    Material3ds& material = file.materials.emplace_back();
    material.ambient = Color24{255, 128, 0};
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(write3ds(file, bytes, error));
    // Id 0x0011, then length 9, which is the 6-byte header plus three channels.
    std::vector<uint8_t> colour = {0x11, 0x00, 9, 0, 0, 0, 255, 128, 0};
    // 255 * (128 / 255)^2.2 = 55.9.
    std::vector<uint8_t> twin = {0x12, 0x00, 9, 0, 0, 0, 255, 56, 0};
    // Searching for the two chunks joined together proves order and adjacency; separate searches
    // would accept them anywhere.
    std::vector<uint8_t> both = colour;
    both.insert(both.end(), twin.begin(), twin.end());
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), both.begin(), both.end()), bytes.end());
}

// List counts are stored in 16 bits, so 65535 is the largest and 65536 would wrap to 0. The writer
// must refuse, and its error must name both the list and the object.
TEST(Writer3ds, RefusesWhatA3dsCountCannotHold) {
    struct Case {
        const char* what;
        std::function<void(Object3ds&)> spoil;
    };
    const Case cases[] = {
        {"vertex list", [](Object3ds& o) { o.vertices.resize(65536); }},
        {"face list", [](Object3ds& o) { o.faces.resize(65536); }},
        {"texture coordinate list", [](Object3ds& o) { o.texCoords.resize(65536); }},
        {"face material list",
         [](Object3ds& o) {
             o.faceMaterials = {{"M", std::vector<uint16_t>(65536)}};
         }},
        {"smoothing groups",
         [](Object3ds& o) {
             // Smoothing groups go one to a face, and the object has a single face, so two groups
             // are a mismatch and not an overflow.
             o.smoothingGroups = {1, 2};
         }},
    };
    for (const Case& c : cases) {
        File3ds file;
        Object3ds& object = file.objects.emplace_back();
        object.name = "big";
        object.faces.resize(1);
        c.spoil(object);
        std::vector<uint8_t> bytes;
        std::string error;
        EXPECT_FALSE(write3ds(file, bytes, error)) << c.what;
        EXPECT_NE(error.find(c.what), std::string::npos) << error;
        EXPECT_NE(error.find("\"big\""), std::string::npos) << error;
    }
    File3ds largest;
    // The largest count that fits must pass; an empty string from check3ds means that it found no
    // problem.
    largest.objects.emplace_back().vertices.resize(65535);
    EXPECT_EQ(check3ds(largest), "");
}

TEST(Writer3ds, FileErrorsNameThePath) {
    std::string error;
    EXPECT_FALSE(write3dsFile(File3ds{}, "/nonexistent-dir/model.3ds", error));
    EXPECT_NE(error.find("/nonexistent-dir/model.3ds"), std::string::npos) << error;
}

// Lengths include the header and everything nested. The inner chunk is 6 + 3 = 9, as the string's
// closing zero counts; the outer is 6 + 1 + 9 = 16.
TEST(ChunkWriter, EndFillsInTheLengthOfTheInnermostChunk) {
    ChunkWriter out;
    out.begin(0x1234);
    out.u8(1);
    out.begin(0x5678);
    out.string("ab");
    out.end();
    out.end();
    const std::vector<uint8_t> expected = {0x34, 0x12, 16, 0, 0, 0,   1,   0x78,
                                           0x56, 9,    0,  0, 0, 'a', 'b', 0};
    EXPECT_EQ(out.bytes, expected);
}

}  // namespace
