// Damaged files: whatever the bytes, the reader ends, stays inside its arrays, keeps what was
// complete, fails the load and names the file and the problem once.

#include <gtest/gtest.h>

#include <functional>

#include "model3ds/chunk_ids.h"
#include "tests/model3ds/model_files.h"

namespace {

namespace id = chunk3ds;

// A chunk starts with a 2-byte id and then its length, 4 bytes with the lowest first: 1000 becomes
// E8 03 00 00. Only the claim changes; the bytes and the lengths of the enclosing chunks stay as
// written.
void patchLength(std::vector<uint8_t>& bytes, size_t chunkAt, uint32_t length) {
    for (int i = 0; i < 4; ++i) {
        bytes[chunkAt + 2 + i] = static_cast<uint8_t>(length >> (8 * i));
    }
}

// Demanding exactly one message also checks that a damaged file is not reported twice. The file
// name is the one readBytes passes to the reader.
bool mentions(const ReadResult& result, const std::string& words) {
    return result.messages.size() == 1 &&
           result.messages[0].text.find("Damaged 3DS file model.3ds: ") == 0 &&
           result.messages[0].text.find(words) != std::string::npos;
}

// The first object has four vertices and two faces, so cuts can fall between records as well as
// inside them. The second object gives cuts where one mesh is complete and the next is not.
File3ds richFile() {
    File3ds file;
    file.keyframer = true;
    Material3ds material = namedMaterial("STONE");
    material.ambient = Color24{1, 2, 3};
    material.shininess = 40;
    material.textureMap = TextureMap3ds{"STONE.JPG"};
    file.materials = {material};
    Object3ds first = triangle("first", "STONE");
    first.vertices.push_back({5, 5, 5});
    first.faces.push_back({1, 2, 3});
    first.texCoords.push_back({1, 1});
    first.smoothingGroups = {1, 1};
    file.objects = {first, triangle("second", "STONE")};
    return file;
}

TEST(Reader3dsDamage, EveryTruncationKeepsACompletePrefix) {
    const File3ds file = richFile();
    const std::vector<uint8_t> whole = bytesOf(file);
    // Two bytes hold the main chunk's id but none of its length, and already count as read. The
    // loop stops one byte short of the whole file, which is checked separately at the end.
    for (size_t size = 2; size < whole.size(); ++size) {
        const ReadResult result =
            readBytes(std::vector<uint8_t>(whole.begin(), whole.begin() + size));
        SCOPED_TRACE("cut at " + std::to_string(size));
        EXPECT_TRUE(result.read);
        EXPECT_TRUE(result.failed);
        EXPECT_TRUE(mentions(result, " at byte "));
        // This has to be an ASSERT, because the loop below indexes the original objects by the
        // same number; the vertex check does the same for vertices.
        ASSERT_LE(result.objects.size(), file.objects.size());
        for (size_t o = 0; o < result.objects.size(); ++o) {
            const ModelObject& object = result.objects[o];
            const Object3ds& original = file.objects[o];
            ASSERT_LE(object.vertices.size(), original.vertices.size());
            // The counts must follow what was kept, not what the cut file claimed.
            EXPECT_EQ(object.vertexCount, static_cast<int32_t>(object.vertices.size()));
            EXPECT_EQ(object.faceCount, static_cast<int32_t>(object.faces.size()));
            EXPECT_EQ(object.texCoordCount, static_cast<int32_t>(object.texCoords.size()));
            for (size_t v = 0; v < object.vertices.size(); ++v) {
                EXPECT_EQ(object.vertices[v].x, original.vertices[v][0]);
            }
            for (const ModelFace& face : object.faces) {
                for (uint16_t corner : face) {
                    // A face kept from a cut file must still name only vertices that were kept.
                    EXPECT_LT(corner, object.vertexCount);
                }
            }
        }
    }
    // The uncut file must load without a failure, or the failures above would prove nothing about
    // the cuts.
    const ReadResult complete = readBytes(whole);
    EXPECT_FALSE(complete.failed);
    EXPECT_EQ(complete.objects.size(), 2u);
}

// A file whose editor holds a material and then an object; `spoil` damages the material part.
struct Case {
    const char* name;
    std::function<void(ChunkWriter&)> material;                // writes the material's chunks
    // Left empty when the chunks are already wrong as written and their lengths need no change.
    std::function<void(std::vector<uint8_t>&, size_t)> patch;  // bytes, offset of the spoilt part
    const char* problem;
};

// Builds main, editor and material chunks around the given material chunks, then adds an object
// using that material. The name "A" is written before the spoilt part, so it is complete by the
// time the reader meets the damage.
std::vector<uint8_t> editorWith(const std::function<void(ChunkWriter&)>& materialChunks,
                                size_t& spoiltAt) {
    ChunkWriter out;
    out.begin(id::Main);
    out.begin(id::Editor);
    out.begin(id::Material);
    out.begin(id::MaterialName);
    out.string("A");
    out.end();
    // Taken before the chunks are written, so it is the offset of the first one's id, as
    // patchLength expects.
    spoiltAt = out.bytes.size();
    materialChunks(out);
    out.end();
    const std::vector<uint8_t> object = bytesOf([] {
        File3ds file;
        // Without these optional parts the object chunk comes right after the main and editor
        // headers, 6 bytes each, which is the 12 skipped below.
        file.version.reset();
        file.meshVersion.reset();
        file.masterScale.reset();
        file.objects = {triangle("after", "A")};
        return file;
    }());
    out.raw(std::vector<uint8_t>(object.begin() + 12, object.end()));  // its object chunk only
    out.end();
    out.end();
    return out.bytes;
}

TEST(Reader3dsDamage, ADamagedChunkEndsItsParentOnly) {
    const Case cases[] = {
        {"shorter than its header",
         [](ChunkWriter& out) {
             // Two data bytes make an 8-byte chunk; the patch claims 3, which does not even cover
             // the 6-byte header.
             out.leaf(id::Shading, {3, 0});
         },
         [](std::vector<uint8_t>& b, size_t at) { patchLength(b, at, 3); },
         "chunk 0xA100 claims 3 bytes, less than its own header"},
        {"zero length", [](ChunkWriter& out) { out.leaf(0x1234, {}); },
         [](std::vector<uint8_t>& b, size_t at) { patchLength(b, at, 0); }, "claims 0 bytes"},
        {"past its parent",
         [](ChunkWriter& out) {
             // The chunk really takes 6 + 4 = 10 bytes; claiming 1000 runs beyond the material
             // that holds it.
             out.leaf(0xA050, {1, 2, 3, 4});
         },
         [](std::vector<uint8_t>& b, size_t at) { patchLength(b, at, 1000); },
         "chunk 0xA050 of 1000 bytes reaches past its parent chunk 0xAFFF"},
        {"colour without its bytes",
         [](ChunkWriter& out) {
             // One byte of the three a colour needs, with all chunk lengths consistent, so the
             // fault lies in the content alone.
             out.begin(id::Ambient);
             out.leaf(id::Color24, {9});
             out.end();
         },
         nullptr, "colour chunk 0x0011 holds fewer than 3 bytes"},
        {"unterminated name",
         [](ChunkWriter& out) {
             out.leaf(id::MapFileName, {'a', 'b'});
         },
         nullptr, "a name in chunk 0xA300 has no terminating zero"},
        {"percentage without a value", [](ChunkWriter& out) { out.leaf(id::Shininess, {}); },
         nullptr, "percentage chunk 0xA040 holds no value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        size_t at = 0;
        std::vector<uint8_t> bytes = editorWith(c.material, at);
        // Calling an empty std::function would throw.
        if (c.patch) {
            c.patch(bytes, at);
        }
        const ReadResult result = readBytes(bytes);
        EXPECT_TRUE(result.failed);
        EXPECT_TRUE(mentions(result, c.problem)) << result.messages.front().text;
        ASSERT_EQ(result.materials.size(), 1u);
        EXPECT_EQ(result.materials[0].name, "A");
        // The object after the damaged material is still read.
        ASSERT_EQ(result.objects.size(), 1u);
        EXPECT_EQ(result.objects[0].faceCount, 1);
        // Index 0 shows that the object still finds "A" by name although the rest of that material
        // was damaged.
        EXPECT_EQ(result.objects[0].materialIndex, 0);
    }
}

TEST(Reader3dsDamage, ListsKeepTheirCompleteRecords) {
    File3ds file;
    Object3ds object = triangle("short", "");
    file.objects = {object};
    std::vector<uint8_t> bytes = bytesOf(file);
    // Raise the vertex count from 3 to 10: the chunk still holds three records.
    const std::vector<uint8_t> vertexHeader = {0x10, 0x41, 44, 0, 0, 0, 3, 0};
    auto at = std::search(bytes.begin(), bytes.end(), vertexHeader.begin(), vertexHeader.end());
    ASSERT_NE(at, bytes.end());
    // Offset 6 is the low byte of the count, past the id and length. The chunk length stays 44, so
    // only the count is wrong.
    at[6] = 10;
    const ReadResult result = readBytes(bytes);
    EXPECT_TRUE(result.failed);
    EXPECT_TRUE(mentions(result, "the vertex list holds 3 of its 10 records"));
    ASSERT_EQ(result.objects.size(), 1u);
    EXPECT_EQ(result.objects[0].vertexCount, 3);
}

TEST(Reader3dsDamage, FacesNamingMissingVerticesAreLeftOut) {
    File3ds file;
    Object3ds object = triangle("holes", "");
    // Index 3 is the first one past three vertices and 65535 the largest a corner can hold. The
    // valid last face shows that reading goes on after the bad ones.
    object.faces = {{0, 1, 2}, {0, 1, 3}, {65535, 0, 1}, {2, 1, 0}};
    Object3ds empty = triangle("empty", "");
    // Its one face now names vertices that do not exist and is dropped too, yet the single message
    // expected below is about "holes", the first object affected.
    empty.vertices.clear();
    file.objects = {object, empty};
    const ReadResult result = readFile(file);
    EXPECT_TRUE(result.failed);
    EXPECT_TRUE(mentions(result, "2 faces of object \"holes\" name vertices beyond its 3"));
    ASSERT_EQ(result.objects.size(), 2u);
    ASSERT_EQ(result.objects[0].faceCount, 2);
    // The last face moves up to index 1, so the kept faces stay in file order without gaps.
    EXPECT_EQ(result.objects[0].faces[1], (ModelFace{2, 1, 0}));
    EXPECT_EQ(result.objects[1].faceCount, 0);
}

TEST(Reader3dsDamage, ShortTextureCoordinateListIsKeptButNotUsed) {
    File3ds file;
    Object3ds object = triangle("few", "");
    // Two coordinates for three vertices: the list itself is complete, so nothing is reported, but
    // hasTexCoords must refuse it because vertex 2 has no entry.
    object.texCoords.resize(2);
    file.objects = {object};
    const ReadResult result = readFile(file);
    EXPECT_FALSE(result.failed);
    EXPECT_TRUE(result.messages.empty());
    ASSERT_EQ(result.objects.size(), 1u);
    EXPECT_EQ(result.objects[0].texCoordCount, 2);
    EXPECT_FALSE(hasTexCoords(result.objects[0]));
}

}  // namespace
