#pragma once
// A small 3DS writer: plain data in, the bytes of a 3DS file out. It makes the default model
// of the demo and the test files of the reader, so it writes every chunk the reader takes and a
// selection of those the reader must pass over (gamma-corrected colour twins, map tiling,
// smoothing groups, local axes, cameras, lights, mesh version, master scale, keyframer data).
//
// Conventions of the format: little-endian integers, IEEE single-precision reals, Z-up
// coordinates (the reader turns them into Y-up), counts of 16 bits, zero-terminated names.
//
// Typical use:
//     File3ds file;
//     Material3ds& stone = file.materials.emplace_back();
//     stone.name = "STONE";
//     stone.diffuse = Color24{200, 200, 200};
//     stone.textureMap = TextureMap3ds{"STONE.JPG"};
//     Object3ds& wall = file.objects.emplace_back();
//     wall.name = "wall";
//     wall.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
//     wall.faces = {{0, 1, 2}};
//     wall.texCoords = {{0, 0}, {1, 0}, {1, 1}};
//     wall.faceMaterials = {{"STONE", {0}}};
//     std::string error;
//     if (!write3dsFile(file, "wall.3ds", error)) { ... error names the problem ... }

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A colour of three bytes, written as a 24-bit colour chunk.
struct Color24 {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
};

// A texture or bump map of a material: 0xA200 or 0xA230 with a strength percentage, the file
// name and, when writeParameters is set, the tiling flags, blur, scale, offset and rotation.
struct TextureMap3ds {
    std::string fileName;
    uint16_t percent = 100;
    bool writeParameters = true;
    uint16_t tiling = 0;  // 3DS tiling flags; 0 = repeat
    float blur = 0.1f;
    float uScale = 1.0f;
    float vScale = 1.0f;
    float uOffset = 0.0f;
    float vOffset = 0.0f;
    float rotation = 0.0f;  // degrees
};

struct Material3ds {
    std::string name;
    // Each colour present is written as a 24-bit colour chunk, followed by its gamma-corrected
    // twin (255 · (c / 255)^2.2) when gammaTwins is set, as modelling programs write them.
    std::optional<Color24> ambient;
    std::optional<Color24> diffuse;
    std::optional<Color24> specular;
    bool gammaTwins = true;
    // Percentages (0xA040, 0xA041, 0xA084, 0xA050), each as a 16-bit integer percentage chunk.
    std::optional<uint16_t> shininess;
    std::optional<uint16_t> shininessStrength;
    std::optional<uint16_t> selfIllumination;
    std::optional<uint16_t> transparency;
    bool twoSided = false;
    std::optional<uint16_t> shading;  // 0xA100: 0 wire, 1 flat, 2 Gouraud, 3 Phong, 4 metal
    std::optional<TextureMap3ds> textureMap;
    std::optional<TextureMap3ds> bumpMap;
    // When not empty, a map file name chunk (0xA300) placed directly in the material, after
    // every other chunk of it.
    std::string mapNameInMaterial;
};

// One face material list (0x4130, nested in the face list): a material name and its faces.
struct FaceMaterial3ds {
    std::string materialName;
    std::vector<uint16_t> faces;
};

struct Camera3ds {
    std::array<float, 3> position{0.0f, -10.0f, 0.0f};
    std::array<float, 3> target{0.0f, 0.0f, 0.0f};
    float roll = 0.0f;
    float lens = 50.0f;  // focal length in millimetres
};

struct Light3ds {
    std::array<float, 3> position{0.0f, 0.0f, 10.0f};
    Color24 color{255, 255, 255};
};

enum class ObjectKind3ds { Mesh, Camera, Light };

// A named object (0x4000). A mesh writes its vertex list, texture coordinates (when present),
// local axis (when set) and face list with the face material lists and smoothing groups nested
// in it; a camera or light object writes only that chunk.
struct Object3ds {
    std::string name;
    ObjectKind3ds kind = ObjectKind3ds::Mesh;
    bool hidden = false;  // 0x4010 before the mesh, camera or light
    std::vector<std::array<float, 3>> vertices;
    std::vector<std::array<uint16_t, 3>> faces;
    std::vector<std::array<float, 2>> texCoords;  // by vertex index; may differ in length
    std::vector<FaceMaterial3ds> faceMaterials;
    std::vector<uint32_t> smoothingGroups;  // one per face when not empty
    bool localAxis = true;                  // an identity local axis matrix at the origin
    Camera3ds camera;
    Light3ds light;
};

struct File3ds {
    std::optional<uint32_t> version = 3;      // 0x0002, first in the main chunk
    std::optional<uint32_t> meshVersion = 3;  // 0x3D3E, first in the editor chunk
    std::optional<float> masterScale = 1.0f;  // 0x0100, between the materials and the objects
    std::vector<Material3ds> materials;       // written before every object
    std::vector<Object3ds> objects;
    bool keyframer = false;  // a keyframer block (0xB000) with one node per object
};

// What keeps `file` from being written (a count above 65535 or a smoothing-group list whose
// length is not the face count), or an empty string when it can be written. Face indices are
// not checked against the vertex count, so that readers can be tested with such files.
std::string check3ds(const File3ds& file);

// The bytes of the whole file; false with the reason in `error` when check3ds finds a problem.
bool write3ds(const File3ds& file, std::vector<uint8_t>& bytes, std::string& error);
// Writes the file at `path`; the error names the file when it cannot be written.
bool write3dsFile(const File3ds& file, const std::string& path, std::string& error);

// A chunk builder for files the plain data cannot describe (malformed lengths, unknown ids,
// odd orders). begin() opens a chunk, end() closes the innermost one and fills in its length.
class ChunkWriter {
  public:
    void begin(uint16_t id);
    void end();
    void u8(uint8_t value);
    void u16(uint16_t value);
    void u32(uint32_t value);
    void f32(float value);
    void string(const std::string& text);  // the text up to its first zero, then a zero
    void raw(const std::vector<uint8_t>& data);
    // Opens and closes a chunk holding only `data`.
    void leaf(uint16_t id, const std::vector<uint8_t>& data);

    // The bytes so far; open chunks still hold a zero length.
    std::vector<uint8_t> bytes;

  private:
    std::vector<size_t> open;
};
