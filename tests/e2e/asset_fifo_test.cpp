// The demo in a real window with a FIFO where an asset should be: nothing ever writes to it, so
// a reader that opened it would wait for ever. The FIFO must count as a missing file instead,
// reported by name, and the program ends with status 1 within seconds.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/support/real_window.h"

namespace fs = std::filesystem;

namespace {

class AssetFifo : public RealWindowTest {
  protected:
    // Makes data/<file> a FIFO, its folders real ones whose other files link the generated
    // assets, so that the build's own data stays untouched.
    void replaceByFifo(const fs::path& file) {
        const fs::path generated = fs::path(LUMIVALE_BUILD_DIR) / "data";
        ASSERT_TRUE(fs::is_regular_file(generated / file)) << "no generated " << file;
        const fs::path data = fs::path(workDir()) / "data";
        fs::path folder;
        for (auto part = file.begin(); std::next(part) != file.end(); ++part) {
            folder /= *part;
            fs::create_directories(data / folder);
            for (const fs::directory_entry& entry : fs::directory_iterator(generated / folder)) {
                if (entry.path().filename() != file.filename() &&
                    !fs::exists(data / folder / entry.path().filename())) {
                    fs::create_symlink(entry.path(), data / folder / entry.path().filename());
                }
            }
        }
        fs::create_directories(data);
        ASSERT_EQ(mkfifo((data / file).c_str(), 0600), 0) << data / file;
    }

    void expectReportedAsMissing(const std::string& file) {
        ASSERT_NO_FATAL_FAILURE(replaceByFifo(file));
        ASSERT_TRUE(startDemo("width = 320\nheight = 240\nfullscreen = n\n"));
        int status = -1;
        // A start-up takes about a second here; a demo blocked on the FIFO never ends.
        ASSERT_TRUE(waitForExit(status, 20.0)) << "still running: blocked on the FIFO?";
        const std::string errors = demoErrors();
        EXPECT_EQ(status, 1) << errors;
        EXPECT_NE(errors.find("Nenájdený súbor: data/" + file), std::string::npos) << errors;
        EXPECT_NE(errors.find("Chyba pri vytvarani sceny."), std::string::npos) << errors;
    }
};

TEST_F(AssetFifo, InPlaceOfTheGlobeTexture) {
    expectReportedAsMissing("Earth.jpg");
}

TEST_F(AssetFifo, InPlaceOfAModelTexture) {
    expectReportedAsMissing("024model/STONE.JPG");
}

}  // namespace
