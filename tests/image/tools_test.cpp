// The image tools as users run them: output, errors that name the file, exit status.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>

#include "image/normal_map.h"
#include "tests/image/image_files.h"
#include "tests/tools/json_shape.h"
#include "tests/tools/magick_decode.h"
#include "tests/tools/report_shapes.h"

namespace {
struct ToolRun {
    // Stays -1 when the command could not be started or was ended by a signal. Real exit statuses
    // run from 0 to 255, so no expected value can match it by chance.
    int status = -1;
    std::string output;  // standard output and standard error together
};

// The command line goes through the shell unchanged, so paths in the arguments must already be
// wrapped by quoted(). popen reads standard output alone; 2>&1 adds the error text that the
// failure tests search.
ToolRun runTool(const std::string& tool, const std::string& arguments) {
    const std::string command =
        std::string(LUMIVALE_BUILD_DIR) + "/" + tool + " " + arguments + " 2>&1";
    ToolRun run;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot run " << command;
        return run;
    }
    std::array<char, 4096> chunk;
    size_t count = 0;
    // Read to the end before pclose: closing early could end a tool that is still writing with
    // SIGPIPE and change its status. Appending by count keeps zero bytes as well.
    while ((count = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0) {
        run.output.append(chunk.data(), count);
    }
    // pclose returns a wait status, not the exit status: on Linux an exit with 2 arrives as 512,
    // which WEXITSTATUS turns back into 2.
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Inside single quotes the shell leaves spaces, backslashes and double quotes alone. A path that
// itself holds a single quote would end the quoting, so it must not contain one.
std::string quoted(const std::string& path) {
    return "'" + path + "'";
}

Image sampleImage(int width, int height) {
    Image image;
    image.width = width;
    image.height = height;
    image.components = 3;
    image.pixels = noiseBytes(size_t(width) * size_t(height) * 3, 77);
    return image;
}

TEST(InspectTool, DescribesAnImageAndWritesItsPixelsAsHeld) {
    const std::string path = scratchPath("inspect.bmp");
    ASSERT_TRUE(writeBmp(sampleImage(4, 3), path));
    const std::string raw = scratchPath("inspect.raw");
    const ToolRun run = runTool("lumivale-inspect", quoted(path) + " --raw " + quoted(raw));
    EXPECT_EQ(run.status, 0) << run.output;
    // The output includes standard error, so a stray warning would spoil the JSON and fail the
    // test.
    const nlohmann::json json = parsedJson(run.output);
    expectShape(json, inspectedImageShape());
    // Comparing the whole object also rules out extra members. The numbers follow from the
    // picture: 4 x 3 pixels of 3 bytes are 36, and rows of 12 bytes need no padding, so the file's
    // blue-first order is kept.
    EXPECT_EQ(json, nlohmann::json({{"file", path},
                                    {"kind", "image"},
                                    {"components", 3},
                                    {"width", 4},
                                    {"height", 3},
                                    {"bgrOrder", true},
                                    {"bytes", 36}}));
    // The raw file holds the pixels in the order the reader keeps them, here blue first, with no
    // swap.
    EXPECT_EQ(readBytes(raw), readImageFile(path).pixels);
}

TEST(InspectTool, ShowsASettingsFileLineByLine) {
    const std::string path = scratchPath("init.txt");
    // The two lines differ on purpose: one has spaces round the sign and a trailing comment, the
    // other has neither. Key and value must come out trimmed from both.
    const std::string text = "Width = 1024 // comment\nlanguage=1\n";
    writeBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
    const ToolRun run = runTool("lumivale-inspect", quoted(path));
    EXPECT_EQ(run.status, 0) << run.output;
    const nlohmann::json json = parsedJson(run.output);
    expectShape(json, inspectedSettingsShape());
    EXPECT_EQ(json["file"], path);
    EXPECT_EQ(json["kind"], "settings");
    EXPECT_EQ(json["lines"], nlohmann::json::parse(R"([{"key": "Width", "value": "1024"},
                                                        {"key": "language", "value": "1"}])"));
    // A number here, whereas the same value under lines is the text "1024"; JSON comparison tells
    // the two apart.
    EXPECT_EQ(json["settings"]["width"], 1024);
    EXPECT_EQ(json["currentLanguage"], "Slovak");
    EXPECT_EQ(json["askFullscreen"], false);
}

// The bytes of a "...Bytes" member: two hex digits each.
std::string fromHex(const std::string& hex) {
    std::string bytes;
    // Testing i + 1 against the size skips a lone last digit and copes with an empty string, where
    // size() - 1 would wrap round.
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    }
    return bytes;
}

// A file name, a settings key or a value may hold any byte. The JSON stays valid UTF-8 (the
// strict reader takes it): such a string shows U+FFFD in place of each malformed sequence,
// and a member beside it, its name and "Bytes", holds its exact bytes in hex. A string that is
// UTF-8, accents and backslashes included, is as it was and has no such member.
TEST(InspectTool, StringsThatAreNotUtf8GiveValidJsonAndTheirExactBytes) {
    // The bytes ff and fe never occur in UTF-8, so each becomes a U+FFFD of its own. The double
    // quotes check that the name is escaped in the JSON.
    const std::string image = scratchPath("odd-\xff\xfe-\"name\".bmp");
    ASSERT_TRUE(writeBmp(sampleImage(2, 2), image));
    const ToolRun imageRun = runTool("lumivale-inspect", quoted(image));
    EXPECT_EQ(imageRun.status, 0) << imageRun.output;
    const nlohmann::json imageJson = parsedJson(imageRun.output);
    expectShape(imageJson, inspectedImageShape());
    EXPECT_EQ(imageJson["file"], scratchPath("odd-\xef\xbf\xbd\xef\xbf\xbd-\"name\".bmp"));
    // value() with a default turns a missing member into an empty string, so the test reports a
    // mismatch instead of throwing.
    EXPECT_EQ(fromHex(imageJson.value("fileBytes", "")), image);
    EXPECT_EQ(imageJson["width"], 2);

    // In UTF-8 e9 opens a three-byte sequence, but the g after it cannot continue one, so the name
    // is malformed.
    const std::string settings = scratchPath("r\xe9glages.txt");
    // The first value is ff followed by e2 82, the start of a three-byte sequence whose last byte
    // is missing. The second line holds the same sequence complete, e2 82 ac, after backslashes
    // that must survive.
    const std::string text =
        "cl\xe9 = \xff\xe2\x82\n"
        "n\xc3\xa1zov = C:\\data\\\xe2\x82\xac // a valid line\n";
    writeBytes(settings, std::vector<uint8_t>(text.begin(), text.end()));
    const ToolRun settingsRun = runTool("lumivale-inspect", quoted(settings));
    EXPECT_EQ(settingsRun.status, 0) << settingsRun.output;
    const nlohmann::json json = parsedJson(settingsRun.output);
    expectShape(json, inspectedSettingsShape());
    EXPECT_EQ(fromHex(json.value("fileBytes", "")), settings);
    // ASSERT, because the lines are indexed below.
    ASSERT_EQ(json["lines"].size(), 2u) << json.dump();
    const nlohmann::json& odd = json["lines"][0];
    EXPECT_EQ(odd["key"], "cl\xef\xbf\xbd");
    EXPECT_EQ(odd["keyBytes"], "636ce9");
    EXPECT_EQ(odd["value"], "\xef\xbf\xbd\xef\xbf\xbd") << "a cut sequence is one U+FFFD";
    EXPECT_EQ(odd["valueBytes"], "ffe282");
    // Comparing the whole object shows that a valid line gets neither keyBytes nor valueBytes.
    EXPECT_EQ(json["lines"][1],
              nlohmann::json({{"key", "n\xc3\xa1zov"}, {"value", "C:\\data\\\xe2\x82\xac"}}));
    EXPECT_FALSE(json.contains("kindBytes"));
}

TEST(InspectTool, RejectsWhatItCannotReadNamingTheFile) {
    const std::string broken = scratchPath("broken.tga");
    // Four bytes are fewer than the 18 of a TGA header, so reading must fail on the header itself.
    writeBytes(broken, {0, 0, 2, 0});
    struct Case {
        std::string arguments;
        int status;  // 1 the file is rejected, 2 the command line
        std::string named;
    };
    // Neither absent.jpg nor model.xyz is written by this test. All three file cases expect 1, and
    // only a bad command line gives 2.
    const Case cases[] = {
        {quoted(broken), 1, broken},
        {quoted(scratchPath("absent.jpg")), 1, scratchPath("absent.jpg")},
        {quoted(scratchPath("model.xyz")), 1, scratchPath("model.xyz")},
        {"", 2, "(see lumivale-inspect --help)"},
        {"--bogus x.bmp", 2, "--bogus"},
    };
    for (const Case& c : cases) {
        const ToolRun run = runTool("lumivale-inspect", c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments;
        // Only the name or hint is looked for, so the rest of a message can be reworded freely.
        EXPECT_NE(run.output.find(c.named), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find('{'), std::string::npos) << "no JSON on failure";
    }
}

TEST(NormalMapTool, WritesTheDemosNormalMapAtTheHeightMapsSize) {
    const Image heights = sampleImage(6, 5);  // 18-byte rows: repacked to red first
    const std::string input = scratchPath("height.bmp");
    ASSERT_TRUE(writeBmp(heights, input));
    const std::string output = scratchPath("normal.bmp");
    const ToolRun run =
        runTool("lumivale-normalmap", quoted(input) + " " + quoted(output) + " --strength 2.5");
    ASSERT_EQ(run.status, 0) << run.output;
    Image written = readImageFile(output);
    swapRedBlue(written);
    // The strength 2.5 is exact in binary, so the text the tool parses and the literal here are
    // the same float.
    EXPECT_EQ(written.pixels, makeNormalMap(readImageFile(input), 2.5f).pixels);
}

// The tool writes the file the demo's own conversion gives: the height map as a loader reads it
// (its red channel, whichever order the file kept), then the normal map, as a 24-bit BMP. The
// same bytes as the tool always wrote for the same input and strength, from every kind of file.
TEST(NormalMapTool, WritesTheBytesOfTheDemosConversionForEveryKindOfInput) {
    const Image colour = noiseImage(8, 6, 3, 5);  // 24-byte rows: the BMP's bytes kept as BGR
    const Image odd = noiseImage(7, 5, 3, 6);     // 21-byte rows: repacked as RGB
    const std::vector<uint8_t> grey = noiseBytes(9 * 4, 8);
    const std::string bmp = scratchPath("nm-colour.bmp");
    const std::string oddBmp = scratchPath("nm-odd.bmp");
    const std::string tga = scratchPath("nm-colour.tga");
    const std::string jpeg = scratchPath("nm-grey.jpg");
    ASSERT_TRUE(writeBmp(colour, bmp));
    ASSERT_TRUE(writeBmp(odd, oddBmp));
    makeWithMagick(tga, 8, 6, "rgb", noiseBytes(8 * 6 * 3, 9));
    makeWithMagick(jpeg, 9, 4, "gray", grey);
    // Four inputs at five strengths make 20 runs, which reuse the same two scratch files. The
    // value -3 must also be taken as a strength and not as another option.
    for (const std::string& input : {bmp, oddBmp, tga, jpeg}) {
        for (const char* strength : {"1", "2.5", "0", "-3", "40"}) {
            SCOPED_TRACE(input + " at strength " + strength);
            // The expected result starts from the decoded file and not from the source bytes,
            // because JPEG is lossy and would not return them exactly.
            Image heights = readImageFile(input);
            ASSERT_FALSE(heights.empty());
            swapRedBlue(heights);
            const std::string expected = scratchPath("nm-expected.bmp");
            // Both files are compared whole, so the header and row padding must match as well as
            // the normals.
            ASSERT_TRUE(writeBmp(makeNormalMap(heights, std::stof(strength)), expected));
            const std::string output = scratchPath("nm-written.bmp");
            const ToolRun run = runTool("lumivale-normalmap", quoted(input) + " " + quoted(output) +
                                                                  " --strength " + strength);
            ASSERT_EQ(run.status, 0) << run.output;
            EXPECT_EQ(readBytes(output), readBytes(expected));
        }
    }
}

TEST(NormalMapTool, APngOutputHoldsTheSameNormalsAsTheBmpOutput) {
    const std::string input = scratchPath("height-for-png.bmp");
    ASSERT_TRUE(writeBmp(sampleImage(7, 4), input));
    const std::string bmp = scratchPath("normals.bmp");
    // The mixed-case ending checks that the output format is chosen without regard to case.
    const std::string png = scratchPath("normals.Png");
    for (const std::string& output : {bmp, png}) {
        const ToolRun run = runTool("lumivale-normalmap", quoted(input) + " " + quoted(output));
        ASSERT_EQ(run.status, 0) << run.output;
    }
    // Puts the BMP's pixels in the order magickRgbTopDown gives, red first and top row first. The
    // size check below keeps two empty results from passing as equal.
    const std::vector<uint8_t> expected = rgbTopDown(readImageFile(bmp));
    ASSERT_EQ(expected.size(), 7u * 4u * 3u);
    EXPECT_EQ(magickRgbTopDown(png), expected);
    // A PNG signature has P as its second byte, where a BMP has M. at() throws on a file too short
    // to have one.
    EXPECT_EQ(readBytes(png).at(1), 'P') << "PNG bytes, not BMP bytes under a .png name";
}

TEST(NormalMapTool, FailsClearly) {
    const std::string input = scratchPath("fine.bmp");
    ASSERT_TRUE(writeBmp(sampleImage(2, 2), input));
    struct Case {
        std::string arguments;
        int status;  // 1 the work failed, 2 the command line
        std::string named;
    };
    // A missing input and an output folder that does not exist are failures of the work, status 1,
    // and each names its own path. A bad strength, a missing output and an unsupported output
    // ending count as command line errors, status 2.
    const Case cases[] = {
        {quoted(scratchPath("none.bmp")) + " " + quoted(scratchPath("out.bmp")), 1,
         scratchPath("none.bmp")},
        {quoted(input) + " " + quoted(scratchPath("no/such/dir.bmp")), 1,
         scratchPath("no/such/dir.bmp")},
        {quoted(input) + " x.bmp --strength soft", 2, "--strength"},
        {quoted(input), 2, "(see lumivale-normalmap --help)"},
        {quoted(input) + " " + quoted(scratchPath("normals.tga")), 2, scratchPath("normals.tga")},
    };
    for (const Case& c : cases) {
        const ToolRun run = runTool("lumivale-normalmap", c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments;
        EXPECT_NE(run.output.find(c.named), std::string::npos) << run.output;
    }
    // Help that was asked for is a success, so it exits with 0, unlike the hint printed after a
    // bad command line.
    for (const char* tool : {"lumivale-normalmap", "lumivale-inspect"}) {
        const ToolRun help = runTool(tool, "--help");
        EXPECT_EQ(help.status, 0) << tool;
        EXPECT_NE(help.output.find("usage: "), std::string::npos) << tool;
    }
}
}  // namespace
