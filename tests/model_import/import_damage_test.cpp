// Damaged copies of every model fixture, cut short at many places and with bits flipped: each
// load ends, either with a message naming the file or with a model whose every face names its
// own vertices and which is then drawn; never with a crash, a hang or a read outside an array
// (the sanitizer build runs this too). A companion file (an OBJ's MTL, a glTF's buffer) is
// damaged as the model file is.

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "model_gl/model3ds.h"
#include "tests/support/format_fixtures.h"
#include "tests/support/headless_gl.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Damaged copies of each file: cut at this many places spread over it, and as many with one to
// eight bits flipped.
constexpr size_t cuts = 80;
constexpr size_t flips = 80;

std::vector<std::vector<char>> damagedCopies(const std::vector<char>& whole, uint32_t seed) {
    std::vector<std::vector<char>> copies;
    for (size_t i = 0; i < cuts; ++i) {
        copies.emplace_back(whole.begin(), whole.begin() + long(whole.size() * i / cuts));
    }
    std::mt19937 random(seed);
    for (size_t i = 0; i < flips; ++i) {
        std::vector<char> copy = whole;
        const int bits = 1 << (i % 4);
        for (int b = 0; b < bits; ++b) {
            copy[random() % copy.size()] ^= char(1 << (random() % 8));
        }
        copies.push_back(copy);
    }
    return copies;
}

class ImportDamage : public HeadlessGlTest {
  protected:
    // Loads model as the scene does, with the damaged file in each of its copies in turn, and
    // puts the file back afterwards.
    void loadEachCopy(const std::string& model, const std::string& damaged) {
        SCOPED_TRACE(damaged);
        const std::vector<char> whole = fileContents(damaged);
        ASSERT_FALSE(whole.empty());
        int drawn = 0;
        int refused = 0;
        const std::vector<std::vector<char>> copies =
            damagedCopies(whole, uint32_t(std::hash<std::string>()(damaged)));
        // A failed assertion in the loop returns from here: the file is put back all the same,
        // so the next set loads the fixture whole.
        struct Restore {
            const std::string& path;
            const std::vector<char>& bytes;
            ~Restore() { EXPECT_TRUE(writeContents(path, bytes)) << "could not restore " << path; }
        };
        const Restore restore{damaged, whole};
        for (size_t i = 0; i < copies.size(); ++i) {
            SCOPED_TRACE(i < cuts ? "cut to " + std::to_string(copies[i].size()) + " bytes"
                                  : "bits flipped, copy " + std::to_string(i - cuts));
            ASSERT_TRUE(writeContents(damaged, copies[i]));
            RecordingReport report;
            const Model3ds loaded(model, ModelOptions{}, caps, report);
            if (report.failed()) {
                ++refused;
                ASSERT_FALSE(report.messages.empty());
                EXPECT_NE(report.messages[0].text.find(fs::path(model).parent_path().string()),
                          std::string::npos)
                    << report.messages[0].text;
                continue;
            }
            ++drawn;
            expectFacesInRange(loaded);
            loaded.draw(ModelTexturing::OwnTextures, MaterialUse::Apply);
            loaded.drawDiffusePass(Vector3(0, 10, 10), DiffusePass::DiffuseBase);
            EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        }
        ASSERT_TRUE(writeContents(damaged, whole));
        // Cut to nothing, every file is refused; most copies with a flipped bit are still drawn.
        EXPECT_GT(refused, 0);
        RecordingReport report;
        const Model3ds intact(model, ModelOptions{}, caps, report);
        EXPECT_FALSE(report.failed());
        EXPECT_FALSE(intact.objects.empty());
        std::cout << "  " << fs::path(damaged).filename().string() << ": " << drawn << " drawn, "
                  << refused << " refused\n";
    }

    static void expectFacesInRange(const Model3ds& model) {
        for (const ModelObject& object : model.objects) {
            ASSERT_EQ(object.faceCount, int32_t(object.faces.size()));
            ASSERT_EQ(object.vertexCount, int32_t(object.vertices.size()));
            for (const ModelFace& face : object.faces) {
                for (uint16_t corner : face) {
                    ASSERT_LT(corner, object.vertexCount);
                }
            }
        }
    }

    TempDir work;
    FormatFixtures files;
};

TEST_F(ImportDamage, EveryDamagedFixtureEndsInAMessageOrADrawnModel) {
    ASSERT_TRUE(probeCaps());
    std::string error;
    ASSERT_TRUE(writeFormatFixtures(work.path(), files, error)) << error;
    const struct {
        std::string model;
        std::string damaged;
    } sets[] = {
        {files.obj, files.obj},
        {files.obj, files.mtl},
        {files.gltf, files.gltf},
        {files.gltf, files.bin},
        {files.packedGlb, files.packedGlb},
        {files.stl, files.stl},
        {files.binaryStl, files.binaryStl},
        {files.dae, files.dae},
        {files.ply, files.ply},
        {files.binaryPly, files.binaryPly},
    };
    for (const auto& set : sets) {
        loadEachCopy(set.model, set.damaged);
    }
}

}  // namespace
