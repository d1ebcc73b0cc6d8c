#include "tools/make-assets/model_asset.h"

#include <cmath>

namespace {

// World dimensions of the layout, in units (the plinth's front edge is at z = 1.5).
constexpr float plinthTop = 0.6f;
constexpr float lintelBottom = 3.45f;

Mesh plinth() {
    Mesh mesh{"plinth", "STONE", {}, {}, {}};
    addBox(mesh, Point3{-3.2f, 0.0f, -1.6f}, Point3{3.2f, 0.3f, 1.6f}, 0.25f, 1.0f);
    addBox(mesh, Point3{-2.9f, 0.3f, -1.35f}, Point3{2.9f, plinthTop, 1.35f}, 0.25f, 1.0f);
    return mesh;
}

Mesh wall() {
    Mesh mesh{"wall", "BRICK", {}, {}, {}};
    // Fine cells: the light vector is interpolated between vertices, and a close point light
    // needs them dense to keep the lit patch round. Bricks of 0.4 x 0.2 units (1.6 units to
    // the texture's four by eight) are large enough for their relief to read from the camera.
    addBox(mesh, Point3{-2.6f, plinthTop, -1.0f}, Point3{2.6f, lintelBottom, -0.6f}, 0.12f, 1.6f);
    return mesh;
}

Mesh column(const char* name, float x, float z) {
    Mesh mesh{name, "STONE", {}, {}, {}};
    // A square base block, a rounded moulding, the shaft with a slight taper, a flaring
    // capital and a square abacus carrying the lintel.
    addBox(mesh, Point3{x - 0.36f, plinthTop, z - 0.36f},
           Point3{x + 0.36f, plinthTop + 0.14f, z + 0.36f}, 0.14f, 1.0f);
    const float shaftBottom = plinthTop + 0.14f;
    const float shaftTop = lintelBottom - 0.14f;
    std::vector<ProfilePoint> profile;
    std::vector<int> creases;
    profile.push_back({0.2f, shaftBottom});
    profile.push_back({0.32f, shaftBottom});
    creases.push_back(1);
    for (int k = 1; k <= 8; ++k) {  // a torus moulding: a half circle out and back
        const float angle = -1.5707964f + 3.1415927f * k / 8.0f;
        profile.push_back(
            {0.32f + 0.05f * std::cos(angle), shaftBottom + 0.05f + 0.05f * std::sin(angle)});
    }
    creases.push_back(static_cast<int>(profile.size()) - 1);
    const float shaftStart = shaftBottom + 0.1f;
    const float shaftEnd = shaftTop - 0.22f;
    for (int k = 0; k <= 24; ++k) {
        const float t = k / 24.0f;
        profile.push_back({0.27f - 0.035f * t * t, shaftStart + (shaftEnd - shaftStart) * t});
    }
    creases.push_back(static_cast<int>(profile.size()) - 1);
    for (int k = 1; k <= 8; ++k) {  // the capital's flare (a quarter circle)
        const float angle = 1.5707964f * k / 8.0f;
        profile.push_back(
            {0.235f + 0.12f * (1.0f - std::cos(angle)), shaftEnd + 0.22f * std::sin(angle)});
    }
    creases.push_back(static_cast<int>(profile.size()) - 1);
    profile.push_back({0.2f, shaftTop});
    addLathe(mesh, x, z, profile, creases, 48, 2, 1.0f);
    addBox(mesh, Point3{x - 0.4f, shaftTop, z - 0.4f}, Point3{x + 0.4f, lintelBottom, z + 0.4f},
           0.14f, 1.0f);
    return mesh;
}

Mesh lintel() {
    Mesh mesh{"lintel", "STONE", {}, {}, {}};
    addBox(mesh, Point3{-2.75f, lintelBottom, -1.05f}, Point3{2.75f, lintelBottom + 0.4f, 0.95f},
           0.16f, 1.0f);
    return mesh;
}

Mesh pedestal() {
    Mesh mesh{"pedestal", "STONE", {}, {}, {}};
    const float base = plinthTop;
    const std::vector<ProfilePoint> profile{
        {0.0f, base},          {0.34f, base},         {0.34f, base + 0.08f}, {0.3f, base + 0.1f},
        {0.2f, base + 0.16f},  {0.16f, base + 0.26f}, {0.15f, base + 0.38f}, {0.17f, base + 0.46f},
        {0.26f, base + 0.52f}, {0.26f, base + 0.58f}, {0.0f, base + 0.58f}};
    addLathe(mesh, 0.0f, 0.45f, profile, {1, 2, 3, 8, 9}, 40, 1, 1.0f);
    return mesh;
}

Mesh ornament() {
    Mesh mesh{"ornament", "METAL", {}, {}, {}};
    // A trefoil-like (2, 3) knot standing on the pedestal, facing the camera.
    addTorusKnot(mesh, Point3{0.0f, 1.85f, 0.45f}, 2, 3, 0.5f, 0.22f, 0.1f, 256, 12, 10);
    return mesh;
}

Material3ds material(const char* name, const char* textureFile, Color24 specular,
                     uint16_t shininess, uint16_t strength) {
    Material3ds material;
    material.name = name;
    material.ambient = Color24{64, 64, 64};
    material.diffuse = Color24{230, 230, 230};
    material.specular = specular;
    material.shininess = shininess;
    material.shininessStrength = strength;
    material.shading = 3;
    material.textureMap = TextureMap3ds{textureFile};
    return material;
}

}  // namespace

std::vector<Mesh> buildModelMeshes() {
    return {plinth(),
            wall(),
            column("column_left", -2.15f, 0.45f),
            column("column_right", 2.15f, 0.45f),
            lintel(),
            pedestal(),
            ornament()};
}

File3ds buildModelFile(const std::vector<Mesh>& meshes) {
    File3ds file;
    file.materials = {
        material("STONE", stoneTextureFile, Color24{90, 90, 90}, 12, 40),
        material("BRICK", brickTextureFile, Color24{60, 60, 60}, 8, 30),
        material("METAL", metalTextureFile, Color24{255, 230, 180}, 60, 100),
    };
    for (const Mesh& mesh : meshes) {
        Object3ds& object = file.objects.emplace_back();
        object.name = mesh.name;
        // The file is Z-up; the demo reads (x, y, z) as (x, z, -y), so world (x, y, z) is
        // stored as (x, -z, y). The turn keeps the winding, so the faces stay as built.
        for (const Point3& p : mesh.positions) {
            object.vertices.push_back({p.x, -p.z, p.y});
        }
        object.faces = mesh.faces;
        object.texCoords = mesh.texCoords;
        FaceMaterial3ds& faces = object.faceMaterials.emplace_back();
        faces.materialName = mesh.material;
        for (size_t i = 0; i < mesh.faces.size(); ++i) {
            faces.faces.push_back(static_cast<uint16_t>(i));
        }
    }
    return file;
}
