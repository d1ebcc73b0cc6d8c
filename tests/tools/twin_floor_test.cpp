// The bench's floor of the twin draws the twin's own picture: every term of both views, from
// the demo's assets, pixel for pixel within a step (the two programs are written apart, so their
// arithmetic may round differently), and over exactly the same pixels.

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstdlib>

#include "gl/texture.h"
#include "model_gl/model3ds.h"
#include "platform/load_report.h"
#include "scene/twin/twin_frame.h"
#include "tests/support/headless_gl.h"
#include "tests/tools/tool_runs.h"
#include "tools/lumivale-bench/twin_floor.h"

namespace {

class TwinFloorTest : public HeadlessGlTest {
  protected:
    TwinFloorTest() : HeadlessGlTest(200, 150) {}

    void SetUp() override {
        HeadlessGlTest::SetUp();
        ASSERT_TRUE(probeCaps());
        TwinBuild built = TwinRenderer::build({headless, caps, shadingLanguageVersion(), report});
        ASSERT_TRUE(built.renderer);
        twin = std::move(built.renderer);
        floor = TwinFloor::build(headless, caps, report);
        ASSERT_TRUE(floor);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glMatrixMode(GL_PROJECTION);
        gluPerspective(45.0, double(width) / height, 0.1, 100.0);
        glMatrixMode(GL_MODELVIEW);
    }
    void TearDown() override {
        floor.reset();
        twin.reset();
        HeadlessGlTest::TearDown();
    }

    std::vector<uint8_t> picture(const std::function<void()>& draw) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        draw();
        glFinish();
        return readRgb();
    }

    // Every term: the largest channel difference and the pixels one covers and the other not.
    void compareEveryTerm(const std::function<void(TwinTerm)>& drawTwin,
                          const std::function<void(TwinTerm)>& drawFloor) {
        for (int t = 0; t < twinTermCount; ++t) {
            const TwinTerm term = static_cast<TwinTerm>(t);
            SCOPED_TRACE("term " + std::to_string(t));
            const std::vector<uint8_t> fromTwin = picture([&] { drawTwin(term); });
            const std::vector<uint8_t> fromFloor = picture([&] { drawFloor(term); });
            int largest = 0;
            int coveredByOne = 0;
            int covered = 0;
            for (size_t i = 0; i < fromTwin.size(); i += 3) {
                const bool inTwin = fromTwin[i] | fromTwin[i + 1] | fromTwin[i + 2];
                const bool inFloor = fromFloor[i] | fromFloor[i + 1] | fromFloor[i + 2];
                covered += inTwin ? 1 : 0;
                coveredByOne += inTwin != inFloor ? 1 : 0;
                for (size_t c = 0; c < 3; ++c) {
                    largest = std::max(largest, std::abs(int(fromTwin[i + c]) - fromFloor[i + c]));
                }
            }
            EXPECT_GT(covered, width * height / 10) << "the object is in view";
            EXPECT_LE(largest, 1);
            // Black can be a colour of both (no light); a pixel lit in one and black in the
            // other would be a coverage difference and differ by more than a step.
            EXPECT_LE(coveredByOne, 0);
        }
    }

    // Where the twin, the floor and the loads say what fails: on standard error.
    RecordingReport report{RecordingReport::Echo::StandardError};
    std::unique_ptr<TwinRenderer> twin;
    std::unique_ptr<TwinFloor> floor;
    TwinLighting lighting{Vector3(1.5f, 4.0f, 6.0f), Vector3(0.5f, 1.0f, 4.0f), 0.3f, 0.7f, 4};
};

TEST_F(TwinFloorTest, TheGlobeIsTheTwinsPictureInEveryTerm) {
    Texture base;
    Texture normalMap;
    const std::string data = generatedData();
    ASSERT_TRUE(base.load(data + "/Earth.jpg", TextureOptions{}, caps, report));
    ASSERT_TRUE(
        normalMap.loadNormalMap(data + "/earth_NVIDIA_SDK.JPG", NormalMapOptions{}, caps, report));
    const GlobeSurface globe{normalMap.name(), base.name(), 20, 40};
    floor->setGlobe(globe);
    glLoadIdentity();
    gluLookAt(0.3, 0.8, 2.6, 0, 0, 0, 0, 1, 0);
    compareEveryTerm([&](TwinTerm term) { twin->drawGlobe(term, globe, lighting); },
                     [&](TwinTerm term) { floor->drawGlobe(term, lighting); });
}

TEST_F(TwinFloorTest, TheModelIsTheTwinsPictureInEveryTerm) {
    Model3ds model(generatedData() + "/024model/model.3ds", ModelOptions{}, caps, report);
    ASSERT_FALSE(report.failed());
    floor->setModel(model);
    glLoadIdentity();
    gluLookAt(0, 3, 10, 0, 2, 0, 0, 1, 0);
    compareEveryTerm([&](TwinTerm term) { twin->drawModel(term, model, lighting); },
                     [&](TwinTerm term) { floor->drawModel(term, lighting); });
}

}  // namespace
