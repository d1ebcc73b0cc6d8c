// The start-up mipmap check with its answer kept on disk: the kept answer stands in for the
// check only while the driver's three strings and the CPU chain are those it was found with;
// anything else in the file, or a folder where nothing can be kept, costs the check and no
// more.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gl/gl_caps.h"
#include "gl/mipmap_check_cache.h"
#include "image/mipmap_chain.h"
#include "platform/user_cache.h"
#include "tests/support/child_process.h"
#include "tests/support/headless_gl.h"
#include "tests/support/temp_dir.h"

namespace {
namespace fs = std::filesystem;

// A CPU chain that is not the driver's: it makes no levels at all.
std::vector<Image> noLevels(const Image&) {
    return {};
}

std::vector<std::string> entriesOf(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

class MipmapCheckCacheTest : public HeadlessGlTest {
  protected:
    std::string folder() const { return cache.path() + "/lumivale"; }
    std::string file() const { return folder() + "/" + mipmapCheckFileName; }
    void keep(const std::string& text) const { cache.write("lumivale/mipmap-check.txt", text); }
    std::string kept() const { return readWholeFile(file()); }
    // The record the check writes on this context: llvmpipe's levels equal the CPU chain.
    std::string truthfulRecord() const {
        return mipmapCheckRecord(currentDriver(), mipmapCheckDigest(buildMipmapChain), true);
    }

    TempDir cache;
};

TEST_F(MipmapCheckCacheTest, AFreshFolderGetsTheCheckAndKeepsItsAnswerAtomically) {
    const MipmapCheckAnswer answer = cachedMipmapCheck(folder(), buildMipmapChain);
    EXPECT_TRUE(answer.checked);
    EXPECT_TRUE(answer.match);
    EXPECT_EQ(kept(), truthfulRecord());
    // The temporary file the record was written to is gone: it was renamed into place.
    EXPECT_EQ(entriesOf(folder()), std::vector<std::string>{"mipmap-check.txt"});
    const DriverIdentity driver = currentDriver();
    EXPECT_NE(kept().find("renderer: " + driver.renderer + "\n"), std::string::npos) << kept();

    const MipmapCheckAnswer again = cachedMipmapCheck(folder(), buildMipmapChain);
    EXPECT_FALSE(again.checked) << "the kept answer fits: no check";
    EXPECT_TRUE(again.match);
}

TEST_F(MipmapCheckCacheTest, AKeptAnswerThatFitsIsUsedInsteadOfTheCheck) {
    // The opposite of what the check finds here, so that only the file can have said it.
    const std::string record =
        mipmapCheckRecord(currentDriver(), mipmapCheckDigest(buildMipmapChain), false);
    keep(record);
    const MipmapCheckAnswer answer = cachedMipmapCheck(folder(), buildMipmapChain);
    EXPECT_FALSE(answer.checked);
    EXPECT_FALSE(answer.match);
    EXPECT_EQ(kept(), record) << "a fitting file is left as it is";
}

TEST_F(MipmapCheckCacheTest, AnAnswerForAnotherDriverOrChainIsIgnoredAndRewritten) {
    const DriverIdentity here = currentDriver();
    const uint64_t digest = mipmapCheckDigest(buildMipmapChain);
    DriverIdentity otherRenderer = here;
    otherRenderer.renderer += " (another one)";
    DriverIdentity otherVendor = here;
    otherVendor.vendor = "Someone Else";
    DriverIdentity otherVersion = here;
    otherVersion.version += ".1";
    const std::string record = mipmapCheckRecord(here, digest, false);
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"another renderer", mipmapCheckRecord(otherRenderer, digest, false)},
        {"another vendor", mipmapCheckRecord(otherVendor, digest, false)},
        {"another version", mipmapCheckRecord(otherVersion, digest, false)},
        {"another CPU chain", mipmapCheckRecord(here, mipmapCheckDigest(noLevels), false)},
        {"cut short", record.substr(0, record.size() - 4)},
        {"an unknown answer", record.substr(0, record.size() - 3) + "maybe\n"},
        {"more after it", record + "match: no\n"},
        {"empty", ""},
        {"not text", std::string("\0\xff\x01lumivale", 11)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        keep(c.text);
        const MipmapCheckAnswer answer = cachedMipmapCheck(folder(), buildMipmapChain);
        EXPECT_TRUE(answer.checked);
        EXPECT_TRUE(answer.match);
        EXPECT_EQ(kept(), truthfulRecord());
    }
}

TEST_F(MipmapCheckCacheTest, TheChainOfAnotherBuildIsCheckedOnItsOwn) {
    keep(truthfulRecord());
    const MipmapCheckAnswer answer = cachedMipmapCheck(folder(), noLevels);
    EXPECT_TRUE(answer.checked);
    EXPECT_FALSE(answer.match) << "a chain without levels is not the driver's";
    EXPECT_EQ(kept(), mipmapCheckRecord(currentDriver(), mipmapCheckDigest(noLevels), false));
}

TEST_F(MipmapCheckCacheTest, AFolderWhereNothingCanBeKeptCostsOnlyTheCheck) {
    // A regular file where a folder must be: no folder can be made below it, whoever runs the
    // test (permission bits would not stop root).
    const std::string blocker = cache.write("blocker", "a file, not a folder");
    const std::string below = blocker + "/lumivale";
    for (int run = 0; run < 2; ++run) {
        const MipmapCheckAnswer answer = cachedMipmapCheck(below, buildMipmapChain);
        EXPECT_TRUE(answer.checked) << "nothing was kept, run " << run;
        EXPECT_TRUE(answer.match);
    }
    EXPECT_EQ(readWholeFile(blocker), "a file, not a folder");
    EXPECT_EQ(entriesOf(cache.path()), std::vector<std::string>{"blocker"});

    // A folder in the file's place cannot be read as the file nor replaced by it.
    fs::create_directories(file());
    const MipmapCheckAnswer answer = cachedMipmapCheck(folder(), buildMipmapChain);
    EXPECT_TRUE(answer.checked);
    EXPECT_TRUE(answer.match);
    EXPECT_TRUE(fs::is_directory(file()));
    EXPECT_EQ(entriesOf(folder()), std::vector<std::string>{"mipmap-check.txt"})
        << "no temporary file is left behind";

    // A FIFO in its place is no file: the check runs at once instead of waiting for a writer.
    fs::remove(file());
    ASSERT_EQ(mkfifo(file().c_str(), 0600), 0);
    EXPECT_TRUE(cachedMipmapCheck(folder(), buildMipmapChain).checked);
    EXPECT_EQ(kept(), truthfulRecord()) << "the record took the FIFO's place";
}

TEST_F(MipmapCheckCacheTest, TheCapabilityProbeKeepsItsAnswerInTheUsersCacheFolder) {
    const char* previous = std::getenv("XDG_CACHE_HOME");
    const std::string restore = previous != nullptr ? previous : "";
    ASSERT_EQ(setenv("XDG_CACHE_HOME", cache.path().c_str(), 1), 0);
    EXPECT_EQ(userCacheFolder(), folder());

    ASSERT_TRUE(probeCaps());
    EXPECT_TRUE(caps.hasCpuMipmaps);
    EXPECT_EQ(kept(), truthfulRecord()) << "the probe kept the check's answer";
    // A kept "no" is believed by the next probe: the driver then generates the levels.
    keep(mipmapCheckRecord(currentDriver(), mipmapCheckDigest(buildMipmapChain), false));
    GlCaps next;
    EXPECT_TRUE(queryGlCaps(headless, next));
    EXPECT_FALSE(next.hasCpuMipmaps);

    if (previous != nullptr) {
        setenv("XDG_CACHE_HOME", restore.c_str(), 1);
    } else {
        unsetenv("XDG_CACHE_HOME");
    }
}

TEST(UserCacheFolder, FollowsTheBaseDirectoryRule) {
    const char* savedCache = std::getenv("XDG_CACHE_HOME");
    const char* savedHome = std::getenv("HOME");
    const std::string cacheValue = savedCache ? savedCache : "";
    const std::string homeValue = savedHome ? savedHome : "";
    const struct {
        const char* cache;  // null: unset
        const char* home;
        const char* expected;
    } cases[] = {
        {"/var/cache/me", "/home/me", "/var/cache/me/lumivale"},
        {"relative/cache", "/home/me", "/home/me/.cache/lumivale"},  // not absolute: ignored
        {"", "/home/me", "/home/me/.cache/lumivale"},
        {nullptr, "/home/me", "/home/me/.cache/lumivale"},
        {nullptr, nullptr, ""},
        {nullptr, "not/absolute", ""},
    };
    for (const auto& c : cases) {
        c.cache ? setenv("XDG_CACHE_HOME", c.cache, 1) : unsetenv("XDG_CACHE_HOME");
        c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
        EXPECT_EQ(userCacheFolder(), c.expected)
            << (c.cache ? c.cache : "(unset)") << " " << (c.home ? c.home : "(unset)");
    }
    savedCache ? setenv("XDG_CACHE_HOME", cacheValue.c_str(), 1) : unsetenv("XDG_CACHE_HOME");
    savedHome ? setenv("HOME", homeValue.c_str(), 1) : unsetenv("HOME");
}

}  // namespace
