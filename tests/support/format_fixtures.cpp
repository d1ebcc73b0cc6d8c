/*
 * Builds one textured cube on disk in several 3D formats. writeFormatFixtures first fills in the
 * paths, then writes the OBJ, its MTL and the pictures, and only then runs assimp, since every
 * export starts from that OBJ. The packed .glb comes last, because packGlb reads a scratch glTF
 * export and the PNG copies made before it. The steps are chained, so the first failure ends the
 * work with its reason in error, and files written up to then stay.
 */
#include "tests/support/format_fixtures.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>

#include "image/image.h"
#include "image/png_writer.h"
#include "tests/support/own_model.h"

namespace fs = std::filesystem;

namespace {

// The material name has to match the usemtl line that ownMeshObj writes. The two picture names
// have to match the BMP files written beside the MTL and the keys packGlb looks up.
const char* const cubeMtl =
    "newmtl skin\nKa 0.2 0.2 0.2\nKd 0.8 0.8 0.8\nKs 0.5 0.5 0.5\nNs 20\n"
    "map_Kd skin.bmp\nnorm relief.bmp\n";

// A multiple of 16, the period in texels of the waves in ridges, so each map holds four whole
// waves and repeats without a seam.
constexpr int side = 64;

// Calls texel once per pixel, row by row, with a pointer to that pixel's three bytes. Bytes it
// leaves alone stay 0 from the resize.
Image picture(const std::function<void(int, int, uint8_t*)>& texel) {
    Image image;
    image.components = 3;
    image.width = side;
    image.height = side;
    image.pixels.resize(size_t(side) * side * 3);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Rows are packed without padding: x = 2, y = 1 starts at byte (64 + 2) * 3 = 198.
            texel(x, y, &image.pixels[(size_t(y) * side + x) * 3]);
        }
    }
    return image;
}

// Ridges along one axis: the normals lean to and fro across it, as the encoding (n + 1) * 127.5
// carries them, so that every lit pixel shows which map was taken.
Image ridges(bool acrossX) {
    return picture([acrossX](int x, int y, uint8_t* rgb) {
        // The slope swings between -0.7 and 0.7 over 16 texels. At texel 4 the sine is 1, the
        // length is about 1.22 and the normal about (0.57, 0, 0.82), stored as 201, 128, 232; at
        // texel 12 the first byte is 54 instead.
        const float lean = 0.7f * std::sin(float(acrossX ? x : y) * 3.14159265f / 8.0f);
        const float length = std::sqrt(lean * lean + 1.0f);
        const auto byte = [](float v) { return uint8_t(std::lround((v + 1.0f) * 127.5f)); };
        rgb[acrossX ? 0 : 1] = byte(lean / length);
        // The axis along the ridges has no lean: 0 encodes as 127.5, rounded up.
        rgb[acrossX ? 1 : 0] = 128;
        rgb[2] = byte(1.0f / length);
    });
}

void appendBytes(std::vector<char>& to, const std::vector<char>& bytes) {
    to.insert(to.end(), bytes.begin(), bytes.end());
}

// A size of 5 grows to 8, and a multiple of 4 stays as it is. GLB wants its chunks to end on a
// 4-byte boundary.
void padTo4(std::vector<char>& bytes, char with) {
    while (bytes.size() % 4 != 0) {
        bytes.push_back(with);
    }
}

// Lowest byte first on any host, as GLB is little-endian. That is why the chunk types below look
// reversed: 0x4E4F534A comes out as the letters J, S, O, N.
void append32(std::vector<char>& to, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        to.push_back(char(value >> (8 * i)));
    }
}

// The .gltf and .bin assimp wrote, made into one .glb whose images lie in its buffer as PNG.
// pngFiles: the PNG in place of each image the .gltf names.
bool packGlb(const std::string& gltf, const std::string& bin,
             const std::map<std::string, std::string>& pngFiles, const std::string& out,
             std::string& error) {
    // The last argument turns parse exceptions off, so a missing or broken file gives a discarded
    // value, which the check below turns into an error.
    nlohmann::json json = nlohmann::json::parse(std::ifstream(gltf), nullptr, false);
    // The geometry stays at the front of the buffer and pictures are only added behind it, so the
    // offsets in the existing buffer views remain right.
    std::vector<char> buffer = fileContents(bin);
    if (json.is_discarded() || !json.contains("images")) {
        error = gltf + " names no images";
        return false;
    }
    for (size_t i = 0; i < json["images"].size(); ++i) {
        // An image without a uri looks up the empty name, which the caller's map does not hold,
        // and so ends in the error below.
        const auto png = pngFiles.find(json["images"][i].value("uri", ""));
        if (png == pngFiles.end()) {
            error = gltf + " names an image not written here: " + json["images"][i].dump();
            return false;
        }
        padTo4(buffer, '\0');
        const std::vector<char> bytes = fileContents(png->second);
        // The offset has to be taken after the padding and before the PNG is appended; then it is
        // where the picture starts.
        json["bufferViews"].push_back(
            {{"buffer", 0}, {"byteOffset", buffer.size()}, {"byteLength", bytes.size()}});
        appendBytes(buffer, bytes);
        // Replacing the whole object also drops its uri, which glTF does not allow next to a
        // bufferView. The view just added is the last one, hence size() - 1.
        json["images"][i] = {{"bufferView", json["bufferViews"].size() - 1},
                             {"mimeType", "image/png"}};
    }
    padTo4(buffer, '\0');
    // A first buffer without a uri means the GLB's own binary chunk, so the reference to the
    // external .bin has to go.
    json["buffers"] = nlohmann::json::array({{{"byteLength", buffer.size()}}});
    const std::string text = json.dump();
    std::vector<char> jsonChunk(text.begin(), text.end());
    // Spaces keep the chunk valid JSON, where zero bytes would not.
    padTo4(jsonChunk, ' ');
    std::vector<char> glb = {'g', 'l', 'T', 'F'};
    append32(glb, 2);
    // The total counts the 12-byte file header and 8 bytes of length and type before each chunk:
    // 100 bytes of JSON and 200 of buffer give 328.
    append32(glb, uint32_t(12 + 8 + jsonChunk.size() + 8 + buffer.size()));
    append32(glb, uint32_t(jsonChunk.size()));
    append32(glb, 0x4E4F534Au);  // JSON
    appendBytes(glb, jsonChunk);
    append32(glb, uint32_t(buffer.size()));
    append32(glb, 0x004E4942u);  // BIN
    appendBytes(glb, buffer);
    if (!writeContents(out, glb)) {
        error = "cannot write " + out;
        return false;
    }
    return true;
}

}  // namespace

std::vector<char> fileContents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(file), {});
}

bool writeContents(const std::string& path, const std::vector<char>& bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), std::streamsize(bytes.size()));
    return static_cast<bool>(file);
}

bool writeFormatFixtures(const std::string& dir, FormatFixtures& f, std::string& error) {
    const fs::path models = fs::path(dir) / "models";
    const fs::path named = fs::path(dir) / "named";
    const fs::path packed = fs::path(dir) / "packed";
    const fs::path scratch = fs::path(dir) / "scratch";
    for (const fs::path& folder : {models, named, packed, scratch}) {
        fs::create_directories(folder);
    }
    const auto in = [&models](const char* name) { return (models / name).string(); };
    f.folder = models.string();
    f.obj = in("cube.obj");
    f.mtl = in("cube.mtl");
    f.gltf = in("cube.gltf");
    f.bin = in("cube.bin");
    f.stl = in("cube.stl");
    f.binaryStl = in("cube_binary.stl");
    f.dae = in("cube.dae");
    f.ply = in("cube.ply");
    f.binaryPly = in("cube_binary.ply");
    f.colourTexture = in("skin.bmp");
    f.ownNormalMap = in("relief.bmp");
    f.namedNormalMap = in("skindot3.bmp");
    f.named3ds = (named / "cube.3ds").string();
    f.packedGlb = (packed / "cube.glb").string();

    // The textured cube has no normals, as many exporters leave them out.
    const Image colour = checkerTexture(3);
    const Image own = ridges(true);
    const Image other = ridges(false);
    const std::string skinPng = (scratch / "skin.png").string();
    const std::string reliefPng = (scratch / "relief.png").string();
    // In the named folder the OBJ's own map is stored as skindot3.bmp, while the models folder has
    // the other ridges under that name.
    if (!writeText(f.obj, ownMeshObj(OwnMesh{}, true)) || !writeText(f.mtl, cubeMtl) ||
        !writeBmp(colour, f.colourTexture) || !writeBmp(own, f.ownNormalMap) ||
        !writeBmp(other, f.namedNormalMap) || !writeBmp(colour, (named / "skin.bmp").string()) ||
        !writeBmp(own, (named / "skindot3.bmp").string()) || !writePng(colour, skinPng) ||
        !writePng(own, reliefPng)) {
        error = "cannot write the OBJ and its pictures under " + dir;
        return false;
    }
    // This second glTF export goes to scratch, so the .glb ends up alone in its folder, with no
    // loose textures that a reader could pick up instead.
    const std::string scratchGltf = (scratch / "cube.gltf").string();
    return assimpExport(f.obj, f.gltf, "gltf2", error) &&
           assimpExport(f.obj, f.stl, "stl", error) &&
           assimpExport(f.obj, f.binaryStl, "stlb", error) &&
           assimpExport(f.obj, f.dae, "collada", error) &&
           assimpExport(f.obj, f.ply, "ply", error) &&
           assimpExport(f.obj, f.binaryPly, "plyb", error) &&
           assimpExport(f.obj, f.named3ds, "3ds", error) &&
           assimpExport(f.obj, scratchGltf, "gltf2", error) &&
           packGlb(scratchGltf, (scratch / "cube.bin").string(),
                   {{"skin.bmp", skinPng}, {"relief.bmp", reliefPng}}, f.packedGlb, error);
}
