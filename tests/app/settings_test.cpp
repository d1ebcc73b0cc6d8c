/*
 * Checks how the settings file is parsed, by writing small files into a temporary folder and
 * comparing the outcome with a full set of expected values. readFrom starts from default settings
 * and English, then packs the settings, the language and the reader's return value into one
 * Expected, which expectSame compares field by field. A wanted result is built by changing just
 * the fields a case is about, so whatever the file leaves undecided must come back at its default.
 * The last test works one level lower and feeds an open file to the line splitter directly.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <cstdio>
#include <string>

#include "app/settings_file.h"
#include "tests/support/temp_dir.h"

namespace {
// The initial values are what an empty file must give. The reader's return value is kept here as
// ask, true when the file leaves the full-screen question open.
struct Expected {
    int width = 800;
    int height = 600;
    int colorBits = 16;
    bool fullscreen = true;
    Language language = Language::English;
    bool ask = false;
};

Expected readFrom(const std::string& path) {
    Settings settings;
    Language language = Language::English;
    Expected read;
    read.ask = readSettingsFile(path.c_str(), settings, language);
    read.width = settings.width;
    read.height = settings.height;
    read.colorBits = settings.colorBits;
    read.fullscreen = settings.fullscreen;
    read.language = language;
    return read;
}

void expectSame(const Expected& got, const Expected& want, const std::string& label) {
    EXPECT_EQ(got.width, want.width) << label;
    EXPECT_EQ(got.height, want.height) << label;
    EXPECT_EQ(got.colorBits, want.colorBits) << label;
    EXPECT_EQ(got.fullscreen, want.fullscreen) << label;
    EXPECT_EQ(got.language == Language::Slovak, want.language == Language::Slovak) << label;
    EXPECT_EQ(got.ask, want.ask) << label;
}

// Takes a plain function pointer, so the lambdas passed in cannot capture anything.
Expected with(void (*change)(Expected&)) {
    Expected e;
    change(e);
    return e;
}
}  // namespace

TEST(ReadSettingsFile, FollowsTheLineRules) {
    struct Case {
        const char* label;
        std::string text;
        Expected want;
    };
    const std::string fullFile =
        "width = 1024\nheight = 768\ncolorbit = 32\nfullscreen = n\nlanguage = 1\n";
    const Expected fullWant = with([](Expected& e) {
        e.width = 1024;
        e.height = 768;
        e.colorBits = 32;
        e.fullscreen = false;
        e.language = Language::Slovak;
    });
    std::string crlfFile = fullFile;
    // After the insert the line feed sits at at + 1, so the search resumes at at + 2. Resuming at
    // at + 1 would find the same line feed again and never end.
    for (size_t at = crlfFile.find('\n'); at != std::string::npos;
         at = crlfFile.find('\n', at + 2)) {
        crlfFile.insert(at, "\r");
    }
    // Full screen is on by default, so the yes and a cases first write n; otherwise an ignored
    // value would pass too. In the 99-character case, 95 blanks and abcd fill one read exactly, so
    // width=321 starts the next read and counts as a line. The binary case gives explicit lengths
    // because a string built from a bare literal would stop at its NUL.
    const Case cases[] = {
        {"only a width", "width = 1024\n", with([](Expected& e) { e.width = 1024; })},
        {"empty file starts full-screen without asking", "", Expected{}},
        {"all five keys", fullFile, fullWant},
        {"all five keys, CR-LF lines", crlfFile, fullWant},
        {"keys ignore case", "Width=1024\nHEIGHT=700\n", with([](Expected& e) {
             e.width = 1024;
             e.height = 700;
         })},
        {"fullscreen = YES", "fullscreen = n\nfullscreen = YES\n", Expected{}},
        {"fullscreen=yes", "fullscreen = n\nfullscreen=yes\n", Expected{}},
        {"fullscreen = a", "fullscreen = n\nfullscreen = a\n", Expected{}},
        {"fullscreen = No", "fullscreen = No\n", with([](Expected& e) { e.fullscreen = false; })},
        {"fullscreen = maybe asks", "fullscreen = maybe\n",
         with([](Expected& e) { e.ask = true; })},
        {"ask is kept when a later line decides", "fullscreen = m\nfullscreen = n\n",
         with([](Expected& e) {
             e.ask = true;
             e.fullscreen = false;
         })},
        {"unknown first letter or empty value", "fullscreen = n\nfullscreen = x\nfullscreen=\n",
         with([](Expected& e) { e.fullscreen = false; })},
        {"blanks inside a value are dropped", "width = 10 24\n",
         with([](Expected& e) { e.width = 1024; })},
        {"tabs too", "\tw\tidth\t=\t1\t2\t8\n", with([](Expected& e) { e.width = 128; })},
        {"a slash starts a comment", "width=1024/768\n", with([](Expected& e) { e.width = 1024; })},
        {"a line starting with a slash is ignored", "/width=1024\n// height=10\n", Expected{}},
        {"zero and non-numbers give the defaults", "width=0\nheight=abc\ncolorbit=\n", Expected{}},
        {"negative values stay", "width=-5\ncolorbit=-1\n", with([](Expected& e) {
             // Zero falls back to the default, but a negative number is stored as it stands.
             e.width = -5;
             e.colorBits = -1;
         })},
        {"leading digits only", "width=640x480\nheight=+480px\n", with([](Expected& e) {
             e.width = 640;
             e.height = 480;
         })},
        {"numbers beyond int stop at the limits",
         "width=99999999999999999999\nheight=-99999999999\n", with([](Expected& e) {
             e.width = INT_MAX;
             e.height = INT_MIN;
         })},
        {"language 2 changes nothing", "language=2\n", Expected{}},
        {"language 1 then 0", "language=1\nlanguage=0\n", Expected{}},
        {"a=b=c is key a with value bc", "a=b=c\nwidth=b=1\n", Expected{}},
        {"later lines win", "width=1\nwidth=2\n", with([](Expected& e) { e.width = 2; })},
        {"last line without a line feed", "height=300", with([](Expected& e) { e.height = 300; })},
        {"a carriage return stays in the key", "width\r=300\n", Expected{}},
        {"a 99-character read splits a long line", std::string(95, ' ') + "abcd" + "width=321\n",
         with([](Expected& e) { e.width = 321; })},
        {"binary bytes and NUL end nothing but their line",
         std::string("\x01\xff\xfe=\x80\n", 6) + std::string("wi\0dth=5\n", 9) + "height=480\n",
         with([](Expected& e) { e.height = 480; })},
    };

    TempDir dir;
    for (const Case& c : cases) {
        const std::string path = dir.write("init.txt", c.text);
        expectSame(readFrom(path), c.want, c.label);
    }
}

TEST(ReadSettingsFile, NoUsableFileKeepsTheDefaultsAndAsks) {
    TempDir dir;
    const Expected asks = with([](Expected& e) { e.ask = true; });
    expectSame(readFrom(dir.path() + "/missing.txt"), asks, "missing file");
    expectSame(readFrom(dir.path()), asks, "a directory");
    const std::string pipe = dir.path() + "/pipe";
    // Opening a named pipe for reading normally waits for a writer, so a reader that did so would
    // hang here instead of failing.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    expectSame(readFrom(pipe), asks, "a named pipe without a writer");
}

TEST(ReadSettingsFile, HugeFileIsReadToTheEnd) {
    TempDir dir;
    std::string text;
    for (int i = 0; i < 200000; ++i) {
        text += "padding = 1234567890 // a line that means nothing\n";
    }
    // The filler above is 200,000 lines of 50 bytes, 10 million in all. This line takes 5050 reads
    // of 99 characters and a last one of 50 with the line feed, so width still begins a line.
    text += std::string(500000, 'x') + "\n";
    text += "width = 1600\n";
    expectSame(readFrom(dir.write("init.txt", text)), with([](Expected& e) { e.width = 1600; }),
               "huge file");
}

TEST(ReadSettingsLine, SplitsKeyAndValueAndReportsTheEnd) {
    TempDir dir;
    std::FILE* file =
        std::fopen(dir.write("lines.txt", "a=b=c\r\n\n  k e y = v a l // c\n").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    struct Line {
        const char* key;
        const char* value;
    };
    // The second = is dropped while the carriage return stays in the value. An empty line returns
    // true with both strings empty, so an empty key does not mean the end of the file.
    const Line lines[] = {{"a", "bc\r"}, {"", ""}, {"key", "val"}};
    std::string key;
    std::string value;
    for (const Line& line : lines) {
        ASSERT_TRUE(readSettingsLine(file, key, value));
        EXPECT_EQ(key, line.key);
        EXPECT_EQ(value, line.value);
    }
    // Filled beforehand to show that reaching the end clears both strings.
    key = "stale";
    value = "stale";
    EXPECT_FALSE(readSettingsLine(file, key, value));
    EXPECT_EQ(key, "");
    EXPECT_EQ(value, "");
    std::fclose(file);
}
