// The one way files are written and whole files are read: a new file takes its name only when
// complete, a failure leaves everything as it was and says why, and what is not a regular file
// is never written through or read.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/file_handle.h"
#include "tests/support/child_process.h"
#include "tests/support/full_disk.h"
#include "tests/support/non_regular_paths.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// A writer that puts text into the temporary file it is given, counting its calls.
struct TextWriter {
    std::string text;
    int calls = 0;
    bool operator()(const std::string& temporary) {
        ++calls;
        FileHandle file = openForWriting(temporary);
        const bool written =
            file && std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
        return closeFile(file) && written;
    }
};

TEST(ReplaceFile, AFileTakesTheNameWholeAndNothingIsLeftBeside) {
    TempDir dir;
    const std::string fresh = dir.path() + "/fresh.txt";
    const std::string earlier = dir.write("earlier.txt", "the earlier, longer text");
    TextWriter writer{"new"};
    EXPECT_EQ(replaceFile(fresh, std::ref(writer)), "");
    EXPECT_EQ(replaceFile(earlier, std::ref(writer)), "");
    EXPECT_EQ(writer.calls, 2);
    EXPECT_EQ(folderState(dir.path()),
              (std::map<std::string, std::string>{{"earlier.txt", "file new"},
                                                  {"fresh.txt", "file new"}}));
}

// A write that fails part-way (a file-size limit, as a full disk would) or a writer that gives
// up leaves the earlier file and no temporary one, and says why.
TEST(ReplaceFile, AFailedWriteKeepsTheEarlierFileAndSaysWhy) {
    TempDir dir;
    const std::string earlier = dir.write("earlier.txt", "the earlier text");
    const auto before = folderState(dir.path());
    TextWriter tooLong{std::string(5000, 'x')};
    std::string reason;
    {
        const FileSizeLimit limit(1000);
        reason = replaceFile(earlier, std::ref(tooLong));
    }
    EXPECT_EQ(reason, std::strerror(EFBIG));
    EXPECT_EQ(folderState(dir.path()), before);

    const auto givingUp = [](const std::string&) { return false; };
    EXPECT_EQ(replaceFile(earlier, givingUp), "the data could not be written");
    EXPECT_EQ(folderState(dir.path()), before);
}

// What is not a regular file under the name is left alone and the writer is never called: a
// link (even one to a file: the file it leads to is not written either), a folder, a FIFO, a
// socket. So is anything under the temporary name, which is created exclusively: a link
// planted there cannot lead the write elsewhere.
TEST(ReplaceFile, WhatIsNotARegularFileIsNeverWrittenThrough) {
    std::vector<ThingUnderAName> cases = thingsUnderAName();
    cases.push_back(
        {"a socket",
         [](const std::string& name) {
             const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             ASSERT_LT(name.size(), sizeof address.sun_path);
             std::strcpy(address.sun_path, name.c_str());
             ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
             close(listener);
         },
         "it is a socket"});
    cases.push_back(
        {"a link planted under the temporary name",
         [](const std::string& name) {
             std::ofstream(name) << "the earlier file";
             std::ofstream(name + ".target") << "the target";
             ASSERT_EQ(symlink((name + ".target").c_str(), temporaryNameFor(name).c_str()), 0);
         },
         std::strerror(EEXIST)});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir dir;
        const std::string name = dir.path() + "/out";
        c.place(name);
        const auto before = folderState(dir.path());
        TextWriter writer{"new"};
        EXPECT_EQ(replaceFile(name, std::ref(writer)), c.reason);
        EXPECT_EQ(writer.calls, 0);
        EXPECT_EQ(folderState(dir.path()), before);
    }
}

TEST(ReplaceFile, AFileWithoutWritePermissionIsLeftAlone) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "root may write to any file";
    }
    TempDir dir;
    const std::string readOnly = dir.write("read-only.txt", "kept");
    ASSERT_EQ(chmod(readOnly.c_str(), 0444), 0);
    TextWriter writer{"new"};
    EXPECT_EQ(replaceFile(readOnly, std::ref(writer)), std::strerror(EACCES));
    EXPECT_EQ(readWholeFile(readOnly), "kept");
}

TEST(ReadRegularFile, ReadsARegularFileWithinItsLimitAndNothingElse) {
    TempDir dir;
    const std::string text = dir.write("text.txt", "twelve bytes");
    ASSERT_EQ(mkfifo((dir.path() + "/fifo").c_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/zero", (dir.path() + "/zero.txt").c_str()), 0);
    const struct {
        std::string path;
        uint64_t limit;
        bool read;
        std::string reason;
    } cases[] = {
        {text, 12, true, ""},
        {text, 11, false, "it holds 12 bytes, more than the 11 it may"},
        {dir.path() + "/fifo", 100, false, "it is not a regular file"},
        {dir.path() + "/zero.txt", 100, false, "it is not a regular file"},
        {dir.path(), 100, false, "it is not a regular file"},
        {dir.path() + "/none", 100, false, std::strerror(ENOENT)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::vector<uint8_t> bytes;
        std::string reason;
        EXPECT_EQ(readRegularFile(c.path, c.limit, bytes, reason), c.read);
        EXPECT_EQ(reason, c.reason);
        if (c.read) {
            EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "twelve bytes");
        }
    }
}

}  // namespace
