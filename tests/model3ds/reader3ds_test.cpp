/*
 * Builds small 3DS models in memory, reads them back and compares the materials, objects and
 * message boxes with expected values. Where ordinary content is enough, a test fills a File3ds and
 * passes it to readFile; where chunk order or a rarer chunk matters, it writes the chunks itself
 * with ChunkWriter and passes the bytes to readBytes. Both give a ReadResult holding the outcome,
 * the messages and the two lists. The missing file test calls read3dsFile directly with its own
 * report. Sizes of the material and object lists are asserted before indexing, so a short result
 * ends the test instead of reading past a vector.
 */
#include "model3ds/reader3ds.h"

#include <gtest/gtest.h>

#include "model3ds/chunk_ids.h"
#include "tests/model3ds/model_files.h"

namespace {

// The tolerance absorbs float rounding from dividing bytes by 255 and scaling by percentages. It
// is far smaller than one byte step (1/255, about 0.004), so a channel that is off by one still
// fails.
void expectRgba(const Rgba& actual, float r, float g, float b, float a) {
    EXPECT_NEAR(actual[0], r, 1e-6f);
    EXPECT_NEAR(actual[1], g, 1e-6f);
    EXPECT_NEAR(actual[2], b, 1e-6f);
    EXPECT_NEAR(actual[3], a, 1e-6f);
}

// Each input fails at the first chunk header, either because fewer than six bytes are there or
// because the id is not the main one. The reader must then report exactly one box and leave both
// lists empty.
TEST(Reader3ds, FilesThatAreNot3dsYieldThePrimaryChunkBoxAndNothing) {
    const std::vector<std::vector<uint8_t>> cases = {
        {},                                  // empty
        {0x4D},                              // one byte
        {0x3D, 0x3D, 6, 0, 0, 0},            // an editor chunk first
        {'B', 'M', 0x36, 0, 0, 0, 0, 0, 0},  // a picture
    };
    for (const auto& bytes : cases) {
        const ReadResult result = readBytes(bytes);
        EXPECT_FALSE(result.read);
        EXPECT_TRUE(result.failed);
        ASSERT_EQ(result.messages.size(), 1u);
        EXPECT_EQ(result.messages[0].caption, "Error");
        EXPECT_EQ(result.messages[0].text, "Unable to load PRIMARY chuck from file: model.3ds!");
        EXPECT_TRUE(result.objects.empty() && result.materials.empty());
    }
}

TEST(Reader3ds, MissingFileNamesThePathAsGiven) {
    RecordingReport report;
    std::vector<ModelMaterial> materials;
    std::vector<ModelObject> objects;
    EXPECT_FALSE(read3dsFile("no/such/model.3ds", materials, objects, report));
    EXPECT_TRUE(report.failed());
    ASSERT_EQ(report.messages.size(), 1u);
    EXPECT_EQ(report.messages[0].caption, "Error");
    EXPECT_EQ(report.messages[0].text, "Unable to find the file: no/such/model.3ds!");
}

// The warning is advice and not a failure: read stays true, failed stays false and the object
// still arrives.
TEST(Reader3ds, VersionAboveThreeWarnsAndStillLoads) {
    struct Case {
        uint32_t version;
        bool warns;
    };
    // The last case is greater than 3 as a 32-bit number but must not warn. Its low 16 bits are 3,
    // so a comparison of the full value would break this test.
    for (const Case c : {Case{3, false}, Case{4, true}, Case{0x10003, false}}) {
        File3ds file;
        file.version = c.version;
        file.objects = {triangle("t", "")};
        const ReadResult result = readFile(file);
        EXPECT_TRUE(result.read);
        EXPECT_FALSE(result.failed);
        ASSERT_EQ(result.messages.size(), c.warns ? 1u : 0u) << c.version;
        if (c.warns) {
            EXPECT_EQ(result.messages[0].caption, "Warning");
            EXPECT_EQ(result.messages[0].text,
                      "This 3DS file is over version 3 so it may load incorrectly");
        }
        ASSERT_EQ(result.objects.size(), 1u);
        EXPECT_EQ(result.objects[0].faceCount, 1);
    }
}

TEST(Reader3ds, MaterialColoursPercentagesAndMaps) {
    File3ds file;
    // Its ambient colour's gamma twin holds (255, 56, 0); the bump map has a name of its own.
    const Material3ds stone = fullMaterial();
    // This material has no diffuse colour and carries its map name directly in the material chunk
    // instead of inside a texture map chunk. The name must still become textureFile, and the unset
    // diffuse stays zero in all four channels, alpha included.
    Material3ds direct = namedMaterial("direct");
    direct.mapNameInMaterial = "WOOD.TGA";
    Material3ds plain = namedMaterial("plain");
    plain.gammaTwins = false;
    plain.diffuse = Color24{0, 0, 255};
    // Self-illumination has no colour of its own: emission is the diffuse colour times the
    // percentage. Blue (0, 0, 255) at 50 gives (0, 0, 0.5), with alpha staying 1.
    plain.selfIllumination = 50;
    file.materials = {stone, direct, plain, Material3ds{}};
    const ReadResult result = readFile(file);
    EXPECT_TRUE(result.messages.empty());
    ASSERT_EQ(result.materials.size(), 4u);

    const ModelMaterial& m = result.materials[0];
    EXPECT_EQ(m.name, "STONE");
    // A green of 56/255 here would mean that the gamma twin had overwritten the plain colour of
    // 128.
    expectRgba(m.ambient, 1.0f, 128 / 255.0f, 0.0f, 1.0f);
    expectRgba(m.diffuse, 200 / 255.0f, 100 / 255.0f, 50 / 255.0f, 1.0f);
    expectRgba(m.specular, 50 / 255.0f, 100 / 255.0f, 0.0f, 1.0f);  // halved by strength 50
    EXPECT_FLOAT_EQ(m.shininess, 30.0f);
    expectRgba(m.emission, 200 / 255.0f, 100 / 255.0f, 50 / 255.0f, 1.0f);
    EXPECT_EQ(m.textureFile, "STONE.JPG");  // the bump map's name is passed over
    // Reading records file names but loads no textures, so both indices still hold -1.
    EXPECT_EQ(m.textureIndex, -1);
    EXPECT_EQ(m.bumpIndex, -1);

    EXPECT_EQ(result.materials[1].textureFile, "WOOD.TGA");
    expectRgba(result.materials[1].diffuse, 0, 0, 0, 0);
    expectRgba(result.materials[2].emission, 0.0f, 0.0f, 0.5f, 1.0f);
    EXPECT_EQ(result.materials[3].name, "");  // a material without a name is kept
}

// The chunks are written in the reverse of the usual order, strength 50 first and white specular
// second. The scaling happens when the strength is met, so the later colour arrives unscaled at
// 1.0 and not at 0.5. Remembering the strength for later would change this result.
TEST(Reader3ds, StrengthScalesOnlyTheSpecularColourReadBeforeIt) {
    ChunkWriter out;
    out.begin(chunk3ds::Main);
    out.begin(chunk3ds::Editor);
    out.begin(chunk3ds::Material);
    // Every begin is closed by one end, innermost first: the percentage, then the strength chunk
    // around it. The three ends in a row after the specular chunk close the material, the editor
    // and the main chunk.
    out.begin(chunk3ds::ShininessStrength);
    out.begin(chunk3ds::PercentInt);
    out.u16(50);
    out.end();
    out.end();
    out.begin(chunk3ds::Specular);
    out.leaf(chunk3ds::Color24, {255, 255, 255});
    out.end();
    out.end();
    out.end();
    out.end();
    const ReadResult result = readBytes(out.bytes);
    ASSERT_EQ(result.materials.size(), 1u);
    expectRgba(result.materials[0].specular, 1.0f, 1.0f, 1.0f, 1.0f);
}

TEST(Reader3ds, FloatColoursAndPercentagesAsOtherExportersWriteThem) {
    ChunkWriter out;
    out.begin(chunk3ds::Main);
    out.begin(chunk3ds::Editor);
    out.begin(chunk3ds::Material);
    out.begin(chunk3ds::Diffuse);
    out.begin(chunk3ds::ColorFloat);
    // One channel lies in range, one above and one below, so the clamp to 0..1 shows on both
    // sides: 2.0 becomes 1.0 and -1.0 becomes 0.0.
    for (float channel : {0.25f, 2.0f, -1.0f}) {
        out.f32(channel);
    }
    out.end();
    out.end();
    out.begin(chunk3ds::Shininess);
    out.begin(chunk3ds::PercentFloat);
    // The float percentage loses its fraction, so 30.4 is expected back as 30.
    out.f32(30.4f);
    out.end();
    out.end();
    out.begin(chunk3ds::SelfIllumination);
    out.begin(chunk3ds::PercentFloat);
    out.f32(50.0f);
    out.end();
    out.end();
    out.end();
    out.end();
    out.end();
    const ReadResult result = readBytes(out.bytes);
    EXPECT_TRUE(result.messages.empty());
    ASSERT_EQ(result.materials.size(), 1u);
    expectRgba(result.materials[0].diffuse, 0.25f, 1.0f, 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(result.materials[0].shininess, 30.0f);
    // Emission comes from the clamped diffuse: green is 1.0 * 0.5 = 0.5, whereas the raw 2.0 would
    // have given 1.0.
    expectRgba(result.materials[0].emission, 0.125f, 0.5f, 0.0f, 1.0f);
}

TEST(Reader3ds, FaceMaterialListsPickTheObjectsMaterial) {
    File3ds file;
    Material3ds textured = namedMaterial("STONE");
    textured.textureMap = TextureMap3ds{"STONE.JPG"};
    // The order sets the indices expected below: "plain" is 0 and "STONE" is 1.
    file.materials = {namedMaterial("plain"), textured};
    Object3ds several = triangle("several", "STONE");
    // This object ends up with two lists, "STONE" first and "plain" second.
    several.faceMaterials.push_back({"plain", {0}});
    file.objects = {triangle("stone", "STONE"),     triangle("plain", "plain"),
                    triangle("unknown", "GRANITE"), triangle("case", "stone"),
                    triangle("none", ""),           several};
    const ReadResult result = readFile(file);
    ASSERT_EQ(result.objects.size(), 6u);
    struct Expected {
        int32_t materialIndex;
        bool hasTexture;
    };
    // An unknown name gives -1, and so does "stone", because material names are matched with their
    // letter case. An object without a material name keeps index 0.
    const Expected expected[] = {{1, true},
                                 {0, false},
                                 {-1, false},
                                 {-1, false},
                                 {0, false},
                                 // the last list decides the material; the texture flag stays
                                 {0, true}};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(result.objects[i].materialIndex, expected[i].materialIndex)
            << result.objects[i].name;
        EXPECT_EQ(result.objects[i].hasTexture, expected[i].hasTexture) << result.objects[i].name;
    }
}

// With materials present, an unknown name gives -1; with none at all, the index stays 0. Index 0
// therefore does not prove that a material exists, and code using it must check the material list
// too.
TEST(Reader3ds, FaceMaterialWithoutAnyMaterialKeepsIndexZero) {
    File3ds file;
    file.objects = {triangle("t", "GHOST")};
    const ReadResult result = readFile(file);
    ASSERT_EQ(result.objects.size(), 1u);
    EXPECT_EQ(result.objects[0].materialIndex, 0);
}

// Cameras and lights still take a place in the object list, with their name and zero counts, so
// the mesh between them keeps position 1.
TEST(Reader3ds, MeshesAreReadExactlyAndEverythingElsePassedOver) {
    File3ds file;
    file.keyframer = true;
    file.version = 3;
    Object3ds mesh = triangle("mesh", "");
    mesh.vertices = {{1, 2, 3}, {-4.5f, 5, 6}, {7, 8, 1e-3f}, {0, 0, 0}};
    mesh.faces = {{0, 1, 2}, {2, 1, 3}};
    // Coordinates outside 0..1, such as (2, -3), must come through unchanged.
    mesh.texCoords = {{0.25f, 0.5f}, {1, 0}, {0, 1}, {2, -3}};
    mesh.smoothingGroups = {1, 2};
    mesh.hidden = true;
    Object3ds camera;
    camera.name = "camera";
    camera.kind = ObjectKind3ds::Camera;
    Object3ds light;
    light.name = "light";
    light.kind = ObjectKind3ds::Light;
    file.objects = {camera, mesh, light};
    const ReadResult result = readFile(file);
    EXPECT_TRUE(result.messages.empty());
    EXPECT_FALSE(result.failed);
    ASSERT_EQ(result.objects.size(), 3u);
    for (size_t i : {0, 2}) {
        EXPECT_EQ(result.objects[i].vertexCount, 0);
        EXPECT_EQ(result.objects[i].faceCount, 0);
    }
    EXPECT_EQ(result.objects[0].name, "camera");
    const ModelObject& object = result.objects[1];
    EXPECT_EQ(object.name, "mesh");
    ASSERT_EQ(object.vertexCount, 4);
    ASSERT_EQ(object.vertices.size(), 4u);
    // Exact equality is right here: the floats are stored and read as the same 32 bits, with no
    // arithmetic between.
    for (size_t v = 0; v < 4; ++v) {
        EXPECT_EQ(object.vertices[v].x, mesh.vertices[v][0]);
        EXPECT_EQ(object.vertices[v].y, mesh.vertices[v][1]);
        EXPECT_EQ(object.vertices[v].z, mesh.vertices[v][2]);
        EXPECT_EQ(object.texCoords[v].u, mesh.texCoords[v][0]);
        EXPECT_EQ(object.texCoords[v].v, mesh.texCoords[v][1]);
    }
    ASSERT_EQ(object.faceCount, 2);
    EXPECT_EQ(object.faces[1], (ModelFace{2, 1, 3}));
    EXPECT_EQ(object.texCoordCount, 4);
}

// Names are cut to 254 characters without a message. The object's material name and the material's
// own name are cut alike, so they still match. The texture name of 280 letters plus ".bmp" loses
// its extension, as the cut falls before it.
TEST(Reader3ds, LongNamesAreCutAndStillMatch) {
    const std::string longName(300, 'n');
    File3ds file;
    Material3ds material = namedMaterial(longName);
    material.textureMap = TextureMap3ds{std::string(280, 't') + ".bmp"};
    file.materials = {material};
    file.objects = {triangle(longName, longName)};
    const ReadResult result = readFile(file);
    EXPECT_TRUE(result.messages.empty());
    ASSERT_EQ(result.materials.size(), 1u);
    EXPECT_EQ(result.materials[0].name, std::string(254, 'n'));
    EXPECT_EQ(result.materials[0].textureFile, std::string(254, 't'));
    ASSERT_EQ(result.objects.size(), 1u);
    EXPECT_EQ(result.objects[0].name, std::string(254, 'n'));
    EXPECT_EQ(result.objects[0].materialIndex, 0);
}

}  // namespace
