// A model path that names a FIFO, a folder or a device reads as a missing file, at once, with
// the missing file's message.

#include <gtest/gtest.h>

#include "model3ds/reader3ds.h"
#include "platform/load_report.h"
#include "tests/support/non_regular_paths.h"

TEST(NonRegularFiles, ReadAsAMissingModelWithoutBlocking) {
    TempDir dir;
    for (const NonRegularPath& path : nonRegularPaths(dir, "model.3ds")) {
        const std::string outcome = runInWatchedChild([&] {
            RecordingReport report;
            std::vector<ModelMaterial> materials;
            std::vector<ModelObject> objects;
            const bool read = read3dsFile(path.path, materials, objects, report);
            return !read && report.failed() && report.messages.size() == 1 &&
                   report.messages[0].text == "Unable to find the file: " + path.path + "!";
        });
        EXPECT_EQ(outcome, "") << path.label;
    }
}
