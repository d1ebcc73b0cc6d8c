// Seeds for the 3DS fuzz target, all made by the model writer: a file with every chunk kind
// the writer knows, a plain textured mesh, cameras and lights only, and an empty editor.

#include "model3ds/writer3ds.h"
#include "tests/fuzz/seed_writer.h"
#include "tests/model3ds/full_material.h"

namespace {

// Two triangles share the edge from vertex 0 to vertex 2, with one texture coordinate per vertex
// and one smoothing group entry per face; both faces are in group 1. The kind is not set, so these
// meshes rely on the default kind of Object3ds.
Object3ds square(const std::string& name, const std::string& material) {
    Object3ds object;
    object.name = name;
    // The last corner is lifted to z = 1, so the faces are not coplanar: their normals run along
    // (0, 0, 1) and (1, -1, 1).
    object.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 1}};
    object.faces = {{0, 1, 2}, {0, 2, 3}};
    object.texCoords = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // The numbers are face indices: faces 0 and 1, the whole mesh, take the one material.
    object.faceMaterials = {{material, {0, 1}}};
    object.smoothingGroups = {1, 1};
    return object;
}

std::vector<uint8_t> bytesOf(const File3ds& file) {
    std::vector<uint8_t> bytes;
    std::string error;
    write3ds(file, bytes, error);
    return bytes;
}

File3ds everything() {
    File3ds file;
    file.version = 4;
    file.keyframer = true;
    Material3ds direct;
    direct.name = "DIRECT";
    // This material names its map through mapNameInMaterial, whereas the plain file in main fills
    // textureMap.
    direct.mapNameInMaterial = "WOOD.TGA";
    file.materials = {fullMaterial(), direct};
    Object3ds camera;
    camera.name = "camera";
    camera.kind = ObjectKind3ds::Camera;
    Object3ds light;
    light.name = "light";
    light.kind = ObjectKind3ds::Light;
    Object3ds hidden = square("hidden", "DIRECT");
    hidden.hidden = true;
    file.objects = {square("stone", "STONE"), camera, light, hidden};
    return file;
}

}  // namespace

int main(int argc, char** argv) {
    File3ds plain;
    Material3ds material;
    material.name = "M";
    material.diffuse = Color24{1, 2, 3};
    material.textureMap = TextureMap3ds{"M.BMP", 100, false};
    plain.materials = {material};
    plain.objects = {square("a", "M")};
    File3ds others;
    // Both objects keep their defaults in everything but the kind.
    others.objects.resize(2);
    others.objects[0].kind = ObjectKind3ds::Camera;
    others.objects[1].kind = ObjectKind3ds::Light;
    return writeSeeds(argc, argv,
                      {
                          {"everything.3ds", bytesOf(everything())},
                          {"plain.3ds", bytesOf(plain)},
                          {"camera-light.3ds", bytesOf(others)},
                          {"empty.3ds", bytesOf(File3ds{})},
                      });
}
