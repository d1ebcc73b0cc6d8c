// Strength steps convert the globe's height map kept from its last decode while the file is the
// same one (device, inode, size, modification time); a file rewritten, replaced or removed on
// disk between two steps is seen at the next one.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "image/image.h"
#include "tests/scene/scene_fixture.h"

namespace {

const char* const heightMapFile = "data/heights.bmp";

// Hills of the given number of waves across the map; every such map has the same file size.
Image hills(int waves) {
    Image image;
    image.width = 64;
    image.height = 64;
    image.components = 3;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const double h = 128 + 60 * std::sin(waves * x * 6.2831853 / image.width) *
                                       std::cos(y * 6.2831853 / image.height);
            image.pixels.insert(image.pixels.end(), 3, static_cast<uint8_t>(h));
        }
    }
    return image;
}

timespec modified(const std::string& path) {
    struct stat status {};
    stat(path.c_str(), &status);
    return status.st_mtim;
}

void setModified(const std::string& path, timespec when) {
    const timespec times[2] = {when, when};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

ino_t inodeOf(const std::string& path) {
    struct stat status {};
    stat(path.c_str(), &status);
    return status.st_ino;
}

class KeptHeightMapTest : public SceneTest {
  protected:
    // The scene with its globe's height map from heightMapFile, which holds map.
    ::testing::AssertionResult buildWith(const Image& map) {
        writeSceneAssets(dir, SceneAssets{});
        if (!writeBmp(map, heightMapFile)) {
            return ::testing::AssertionFailure() << "cannot write " << heightMapFile;
        }
        return rebuild();
    }
    // A new scene on the files as they are now, at the demo state's strength.
    ::testing::AssertionResult rebuild() {
        scene.reset();
        SceneFiles files = sceneFilesIn("data");
        files.globeHeightMap = heightMapFile;
        const SceneContext context{headless,  settings, language, inputState,
                                   demoState, caps,     report};
        scene = std::make_unique<Scene>(context, files);
        // The globe's mode 2.1, whose M and N step the strength.
        demoState.showModel = false;
        demoState.mode = 2;
        demoState.phase = 1;
        return report.failed() ? ::testing::AssertionFailure() << "scene not built"
                               : ::testing::AssertionSuccess();
    }
    // One frame with M (stronger) or N (weaker) held: the map is built again in it.
    void step(char key) {
        inputState.keys[int{key}] = 1;
        scene->renderFrame();
        inputState.keys[int{key}] = 0;
    }
    // Mode 2.1 shows the normal map itself.
    std::vector<uint8_t> normals() { return render(2, 1); }
};

TEST_F(KeptHeightMapTest, AStepUsesTheKeptPixelsWhileTheFileIsTheSameOne) {
    ASSERT_TRUE(buildWith(hills(1)));
    const std::vector<uint8_t> firstAtOne = normals();
    step('M');
    const std::vector<uint8_t> firstStronger = normals();
    EXPECT_NE(firstStronger, firstAtOne);
    step('N');
    EXPECT_EQ(normals(), firstAtOne) << "the kept heights at the first strength again";

    // Other pixels written into the same file, which is then given back its size (unchanged:
    // every such map has it) and modification time: to the file system it is the same file,
    // so the step converts the kept pixels and does not decode the file again.
    const timespec before = modified(heightMapFile);
    const ino_t inode = inodeOf(heightMapFile);
    ASSERT_TRUE(writeBmp(hills(3), heightMapFile));
    ASSERT_EQ(inodeOf(heightMapFile), inode);
    setModified(heightMapFile, before);
    step('M');
    EXPECT_EQ(normals(), firstStronger);
    EXPECT_FALSE(report.failed());
}

TEST_F(KeptHeightMapTest, AFileChangedOnDiskBetweenTwoStepsGivesTheNewNormalMap) {
    ASSERT_TRUE(buildWith(hills(1)));
    step('M');
    const std::vector<uint8_t> firstStronger = normals();

    const struct {
        const char* how;
        int waves;
        bool replace;  // a new file renamed over the old one, else rewritten in place
    } changes[] = {
        {"rewritten in place", 3, false},
        {"replaced by a rename", 2, true},
        {"rewritten in place again", 1, false},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.how);
        const timespec before = modified(heightMapFile);
        if (change.replace) {
            ASSERT_TRUE(writeBmp(hills(change.waves), std::string(heightMapFile) + ".new"));
            ASSERT_EQ(std::rename((std::string(heightMapFile) + ".new").c_str(), heightMapFile), 0);
        } else {
            ASSERT_TRUE(writeBmp(hills(change.waves), heightMapFile));
        }
        // A clock as coarse as the file system's could give the rewrite the old time; the
        // rewrite is later, so make it so.
        setModified(heightMapFile, {before.tv_sec + 5, before.tv_nsec});
        const float previous = demoState.dot3Strength;
        step('M');
        const std::vector<uint8_t> stepped = normals();
        EXPECT_NE(stepped, firstStronger);

        // The same step in a scene built on the file as it now is, from the same strength (a
        // frame after a step is compared with a frame after a step).
        demoState.dot3Strength = previous;
        ASSERT_TRUE(rebuild());
        step('M');
        EXPECT_EQ(stepped, normals());
    }
    EXPECT_FALSE(report.failed());
}

TEST_F(KeptHeightMapTest, AFileRemovedAfterAKeptStepIsReportedAtTheNext) {
    ASSERT_TRUE(buildWith(hills(1)));
    step('M');
    ASSERT_FALSE(report.failed());
    ASSERT_EQ(std::remove(heightMapFile), 0);
    step('M');
    ASSERT_EQ(headless.messages.size(), 1u);
    EXPECT_EQ(headless.messages[0].caption, "Nenájdený súbor");
    EXPECT_EQ(headless.messages[0].text, heightMapFile);
    EXPECT_TRUE(report.failed());
}

}  // namespace
