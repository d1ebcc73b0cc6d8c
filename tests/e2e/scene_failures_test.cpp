// The demo in a real window with a broken data folder: each missing or unreadable asset is
// reported by name, the scene is given up with "Chyba pri vytvarani sceny." and the program
// ends with status 1 instead of crashing or running on without it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/child_process.h"
#include "tests/support/real_window.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

struct BrokenData {
    const char* name;
    const char* file;      // under data/, left out or replaced
    const char* contents;  // nullptr: the file is missing
    const char* expected;  // what standard error must say about it
    const char* absent;    // what it must not say (a later load that must not run)
};

using SceneFailures = RealWindowTest;

TEST_F(SceneFailures, BrokenAssetsEndTheProgramWithTheirOwnMessage) {
    const BrokenData cases[] = {
        {"font missing", "font.bmp", nullptr, "Nenájdený súbor: data/font.bmp", "model.3ds"},
        {"model missing", "024model", nullptr, "data/024model/model.3ds", nullptr},
        {"globe texture corrupt", "Earth.jpg", "\xFF\xD8\xFF\xE0 broken JPEG data",
         "Nenájdený súbor: data/Earth.jpg", nullptr},
    };
    const fs::path generated = fs::path(LUMIVALE_BUILD_DIR) / "data";
    ASSERT_TRUE(fs::is_directory(generated)) << "the build writes the assets to " << generated;
    for (const BrokenData& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir work;
        fs::create_directories(fs::path(work.path()) / "data");
        for (const fs::directory_entry& entry : fs::directory_iterator(generated)) {
            const std::string name = entry.path().filename().string();
            if (name != c.file && name != "init.txt") {
                fs::create_symlink(entry.path(), fs::path(work.path()) / "data" / name);
            }
        }
        work.write("data/init.txt", "width = 320\nheight = 240\nfullscreen = n\n");
        if (c.contents != nullptr) {
            work.write(std::string("data/") + c.file, c.contents);
        }
        ChildProcess demo;
        ChildProcess::Options options;
        options.workingDirectory = work.path();
        options.errorFile = work.path() + "/stderr.txt";
        options.setEnv = {"DISPLAY=" + xvfb.display(), "LUMIVALE_NO_DIALOGS=1"};
        options.unsetEnv = {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
        ASSERT_TRUE(demo.start({std::string(LUMIVALE_BUILD_DIR) + "/lumivale"}, options))
            << demo.error();
        ASSERT_TRUE(demo.wait(60.0)) << "the demo did not end";
        const std::string errors = readWholeFile(work.path() + "/stderr.txt");
        EXPECT_EQ(demo.status(), 1) << errors;
        EXPECT_NE(errors.find(c.expected), std::string::npos) << errors;
        EXPECT_NE(errors.find("Chyba pri vytvarani sceny."), std::string::npos) << errors;
        if (c.absent != nullptr) {
            EXPECT_EQ(errors.find(c.absent), std::string::npos) << errors;
        }
    }
}

}  // namespace
