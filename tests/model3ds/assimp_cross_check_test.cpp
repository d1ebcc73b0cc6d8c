// Files from a 3DS writer made elsewhere: assimp (Debian's assimp-utils) exports small OBJ
// meshes written here, and this reader must see the objects, counts, materials and texture
// names that assimp's own importer reports for the same files.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <regex>
#include <set>
#include <sstream>

#include "model3ds/reader3ds.h"
#include "tests/model3ds/model_files.h"
#include "tests/model3ds/model_gl.h"

namespace {

// What `assimp info` lists for a file.
struct AssimpInfo {
    // A multiset keeps meshes with equal counts apart and ignores their order, so only the sizes
    // have to agree.
    std::multiset<std::pair<int, int>> meshes;  // (vertices, faces)
    std::set<std::string> materials;
    std::set<std::string> textures;
};

// Works line by line: a known heading opens a section, an unindented line closes it, and the
// indented lines between are matched by the pattern for that section. Unrecognised lines are
// skipped, so a changed layout shows up as empty sets.
AssimpInfo parseInfo(const std::string& output) {
    AssimpInfo info;
    std::istringstream lines(output);
    std::string line, section;
    // Takes the first and third numbers in the brackets: "  0 (1): [6 / 0 / 4 |" gives 6 vertices
    // and 4 faces.
    const std::regex mesh(R"(^\s+\d+ \(\d+\): \[(\d+) / \d+ / (\d+) \|)");
    const std::regex quoted(R"(^\s+'([^']*)')");
    while (std::getline(lines, line)) {
        if (line.rfind("Meshes:  (name)", 0) == 0 || line == "Named Materials:" ||
            line == "Texture Refs:") {
            // The first six characters serve as the section's tag, which is why the comparisons
            // below use "Named " with its space and "Textur" cut short.
            section = line.substr(0, 6);
            continue;
        }
        // Must come after the heading test, since headings are unindented too and would be cleared
        // at once.
        if (line.empty() || line[0] != ' ') {
            section.clear();
        }
        std::smatch match;
        if (section == "Meshes" && std::regex_search(line, match, mesh)) {
            info.meshes.insert({std::stoi(match[1]), std::stoi(match[2])});
        } else if (section == "Named " && std::regex_search(line, match, quoted)) {
            info.materials.insert(match[1]);
        } else if (section == "Textur" && std::regex_search(line, match, quoted)) {
            info.textures.insert(match[1]);
        }
    }
    return info;
}

struct ObjCase {
    const char* name;
    const char* obj;
    const char* mtl;
    std::vector<std::string> textures;  // written next to the model, BMP or TGA by extension
    std::string coloured;               // a material with Kd 0.8 0.5 0.2, by its name in the OBJ
};

// No expected counts are stored with the cases: what assimp reports for the exported file is the
// reference.
const ObjCase cases[] = {
    {"two objects, two textured materials",
     "mtllib m.mtl\n"
     "o Box\nv 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 0 0 1\nv 1 0 1\n"
     "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
     "usemtl Stone\nf 1/1 2/2 3/3\nf 1/1 3/3 4/4\n"
     "usemtl Wood\nf 1/1 2/2 6/3\nf 1/1 6/3 5/4\n"
     "o Tri\nv 2 2 2\nv 3 2 2\nv 2 3 2\nusemtl Wood\nf 7 8 9\n",
     "newmtl Stone\nKd 0.8 0.5 0.2\nKs 1 1 1\nNs 30\nmap_Kd STONE.BMP\n"
     "newmtl Wood\nKd 0.3 0.6 0.9\nmap_Kd WOOD.TGA\n",
     {"STONE.BMP", "WOOD.TGA"},
     "Stone"},
    {"a grid with one untextured material",
     "mtllib m.mtl\no Grid\n"
     "v 0 0 0\nv 1 0 0\nv 2 0 0\nv 0 1 0\nv 1 1 0\nv 2 1 0\nv 0 2 0\nv 1 2 0\nv 2 2 0\n"
     "usemtl Clay\n"
     "f 1 2 5\nf 1 5 4\nf 2 3 6\nf 2 6 5\nf 4 5 8\nf 4 8 7\nf 5 6 9\nf 5 9 8\n",
     "newmtl Clay\nKd 0.8 0.5 0.2\n",
     {},
     "Clay"},
};

class AssimpCrossCheck : public ModelGlTest {};

TEST_F(AssimpCrossCheck, ReaderSeesWhatAssimpSees) {
    // Asked first, so that a machine without the command fails with a clear message and not with a
    // puzzling export error.
    const Command version = run("assimp version");
    ASSERT_EQ(version.status, 0) << "the assimp command (Debian package assimp-utils) is "
                                    "needed for this test: "
                                 << version.output;
    int index = 0;
    for (const ObjCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own folder, because all of them use the names m.obj, m.mtl and m.3ds.
        const std::string folder = "case" + std::to_string(index++);
        dir.write(folder + "/m.obj", c.obj);
        dir.write(folder + "/m.mtl", c.mtl);
        // The textures must exist before the full load at the end of the loop, which expects a
        // bump map for each textured material.
        for (const std::string& texture : c.textures) {
            if (texture.find(".TGA") != std::string::npos) {
                writeSolidTga(folder + "/" + texture, 90, 120, 150);
            } else {
                writeSolidBmp(folder + "/" + texture, 150, 120, 90);
            }
        }
        const std::string base = dir.path() + "/" + folder;
        const Command exported = run("assimp export '" + base + "/m.obj' '" + base + "/m.3ds'");
        ASSERT_EQ(exported.status, 0) << exported.output;
        const Command listed = run("assimp info '" + base + "/m.3ds'");
        ASSERT_EQ(listed.status, 0) << listed.output;
        const AssimpInfo info = parseInfo(listed.output);
        // Guards against a listing that was not understood: with no materials parsed, the name
        // loop below would pass without checking anything.
        ASSERT_FALSE(info.meshes.empty()) << listed.output;
        ASSERT_FALSE(info.materials.empty()) << listed.output;
        EXPECT_EQ(info.textures.size(), c.textures.size()) << listed.output;

        std::vector<ModelMaterial> materials;
        std::vector<ModelObject> objects;
        ASSERT_TRUE(read3dsFile(base + "/m.3ds", materials, objects, report));
        EXPECT_FALSE(report.failed());
        EXPECT_TRUE(report.messages.empty());

        std::multiset<std::pair<int, int>> meshes;
        for (const ModelObject& object : objects) {
            meshes.insert({object.vertexCount, object.faceCount});
            // Both cases name a material before their faces, so no object may come out without
            // one.
            EXPECT_GE(object.materialIndex, 0) << object.name;
        }
        EXPECT_EQ(meshes, info.meshes);
        std::set<std::string> names, textures;
        for (const ModelMaterial& material : materials) {
            names.insert(material.name);
            if (!material.textureFile.empty()) {
                textures.insert(material.textureFile);
            }
        }
        // Checked one way only: the reader may list materials that assimp does not report. Meshes
        // and textures must match exactly.
        for (const std::string& name : info.materials) {
            EXPECT_EQ(names.count(name), 1u) << "material " << name;
        }
        EXPECT_EQ(textures, info.textures);

        // The OBJ's diffuse colour survives, under the exporter's name for the material.
        const auto coloured = std::find_if(materials.begin(), materials.end(), [&](auto& m) {
            // A prefix match, since the exporter may add to the name from the OBJ.
            return m.name.rfind(c.coloured, 0) == 0;
        });
        // ASSERT, because the iterator is dereferenced next.
        ASSERT_NE(coloured, materials.end());
        EXPECT_NEAR(coloured->diffuse[0], 0.8f, 1e-3f);
        // The tolerance is finer than 8-bit colour: 0.5 rounded to 128/255 would come back as
        // about 0.502 and fail.
        EXPECT_NEAR(coloured->diffuse[1], 0.5f, 1e-3f);
        EXPECT_NEAR(coloured->diffuse[2], 0.2f, 1e-3f);

        // And the whole model loads with its textures and normal maps.
        load(File3ds{});  // clears the previous model
        ModelOptions options;
        options.filter = TextureFilter::Linear;
        model = std::make_unique<Model3ds>(base + "/m.3ds", options, caps, report);
        EXPECT_FALSE(report.failed());
        for (const ModelMaterial& material : model->materials) {
            // Compares two truth values, so an untextured material such as Clay must have no bump
            // map, just as a textured one must have it.
            EXPECT_EQ(material.bumpIndex >= 0, !material.textureFile.empty()) << material.name;
        }
    }
}

}  // namespace
