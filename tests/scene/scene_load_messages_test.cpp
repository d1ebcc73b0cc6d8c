// The scene's files are decoded ahead and in parallel; what the construction says about missing
// and unreadable files must still come in the order of its loads: the model's textures, then
// the globe's texture, then its height map.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/scene/scene_fixture.h"

namespace {

using Message = std::pair<std::string, std::string>;  // caption, text

std::vector<Message> shown(const std::vector<RecordedMessage>& messages) {
    std::vector<Message> list;
    for (const RecordedMessage& message : messages) {
        list.emplace_back(message.caption, message.text);
    }
    return list;
}

Message missing(const std::string& file) {
    return {"Nenájdený súbor", file};
}

using SceneLoadMessagesTest = SceneTest;

TEST_F(SceneLoadMessagesTest, MissingAndCorruptFilesAreReportedInLoadOrder) {
    struct Case {
        const char* what;
        std::vector<std::string> removed, corrupt;
        std::vector<Message> expected;
    };
    const Case cases[] = {
        {"every load fails",
         {"024model/plate.bmp", "earth_NVIDIA_SDK.JPG"},
         {"Earth.jpg"},
         {missing("data/024model/plate.bmp"), missing("data/Earth.jpg"),
          missing("data/earth_NVIDIA_SDK.JPG")}},
        {"the globe's two files, corrupt and missing",
         {"Earth.jpg"},
         {"earth_NVIDIA_SDK.JPG"},
         {missing("data/Earth.jpg"), missing("data/earth_NVIDIA_SDK.JPG")}},
        {"a corrupt colour texture ends the model's textures",
         {},
         {"024model/plate.bmp"},
         {missing("data/024model/plate.bmp")}},
        // Normal-map candidates are passed over without a box, whatever their trouble.
        {"a corrupt ready normal map", {}, {"024model/platedot3.bmp"}, {}},
        {"a missing model, then the globe",
         {"024model/model.3ds"},
         {"Earth.jpg"},
         {{"Error", "Unable to find the file: data/024model/model.3ds!"},
          missing("data/Earth.jpg")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        headless.messages.clear();
        SceneAssets assets;
        assets.removedFiles = c.removed;
        assets.corruptFiles = c.corrupt;
        writeSceneAssets(dir, assets);
        // A report of its own per case: the fixture's keeps the failure flag once set.
        DialogReport caseReport{headless};
        const SceneContext context{headless,  settings, language,  inputState,
                                   demoState, caps,     caseReport};
        Scene built(context, sceneFilesIn("data"));
        EXPECT_EQ(shown(headless.messages), c.expected);
        EXPECT_EQ(caseReport.failed(), !c.expected.empty());
    }
}

// Without any trouble, a normal-map candidate that cannot be read is passed over for the next
// one, here the colour texture itself read as a height map: no box, only its reason on
// standard error.
TEST_F(SceneLoadMessagesTest, AnUnreadableCandidateFallsThroughToTheNextInSilence) {
    SceneAssets assets;
    assets.corruptFiles = {"024model/platedot3.bmp"};
    ASSERT_TRUE(buildScene(assets));
    EXPECT_TRUE(headless.messages.empty());
}

// A file that is there but cannot be read keeps the box it always had, and standard error says
// why just before it; a candidate passed over says why too, with no box.
TEST_F(SceneLoadMessagesTest, AnUnreadableFileSaysWhyOnStandardErrorBeforeItsBox) {
    SceneAssets assets;
    assets.corruptFiles = {"024model/platedot3.bmp", "Earth.jpg"};
    writeSceneAssets(dir, assets);
    DialogReport caseReport{headless};
    const SceneContext context{headless,  settings, language,  inputState,
                               demoState, caps,     caseReport};
    ::testing::internal::CaptureStderr();
    { Scene built(context, sceneFilesIn("data")); }
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(shown(headless.messages), std::vector<Message>{missing("data/Earth.jpg")});
    const std::string candidate =
        "cannot read data/024model/platedot3.bmp: its format is not supported: it is a JPEG "
        "picture, not a BMP picture\n";
    const std::string globe = "cannot read data/Earth.jpg: its data is damaged: ";
    const std::string box = "\nNenájdený súbor: data/Earth.jpg\n";
    EXPECT_NE(errors.find(candidate), std::string::npos) << errors;
    const size_t reason = errors.find(globe);
    ASSERT_NE(reason, std::string::npos) << errors;
    // One line, then the box's own.
    EXPECT_EQ(errors.find('\n', reason), errors.find(box, reason)) << errors;
}

}  // namespace
