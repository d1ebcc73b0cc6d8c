// The command line of lumivale-render: what it accepts, what it refuses and why.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/lumivale-render/render_options.h"

namespace {

struct Parsed {
    bool accepted = false;
    RenderOptions options;
    std::string error;
};

Parsed parse(std::vector<std::string> words) {
    words.insert(words.begin(), "lumivale-render");
    std::vector<const char*> argv;
    for (const std::string& word : words) {
        argv.push_back(word.c_str());
    }
    Parsed parsed;
    parsed.accepted = parseRenderOptions(static_cast<int>(argv.size()), argv.data(), parsed.options,
                                         parsed.error);
    return parsed;
}

TEST(RenderOptions, RefusesLinesItCannotUseAndSaysWhy) {
    const struct {
        std::vector<std::string> words;
        std::string reason;  // a piece of the message
    } cases[] = {
        {{"--bogus", "--out", "a.bmp"}, "unknown option '--bogus'"},
        {{"--mode", "3"}, "--out FILE.bmp is missing"},
        {{"--out"}, "--out needs a value"},
        {{"--view", "moon", "--out", "a.bmp"}, "--view takes globe or model, not 'moon'"},
        {{"--mode", "6", "--out", "a.bmp"}, "--mode takes 1 to 5, not '6'"},
        {{"--mode", "2x", "--out", "a.bmp"}, "--mode takes 1 to 5, not '2x'"},
        {{"--mode", "2", "--phase", "5", "--out", "a.bmp"}, "mode 2 has phases 1 to 4, not 5"},
        {{"--phase", "4", "--out", "a.bmp"}, "mode 5 has phases 1 to 3, not 4"},
        {{"--phase", "0", "--out", "a.bmp"}, "--phase takes a phase from 1"},
        {{"--size", "800", "--out", "a.bmp"}, "--size takes WxH"},
        {{"--size", "0x600", "--out", "a.bmp"}, "--size takes WxH"},
        {{"--size", "16385x600", "--out", "a.bmp"}, "sides from 1 to 16384"},
        {{"--size", "600x16385", "--out", "a.bmp"}, "sides from 1 to 16384"},
        {{"--size", " 80x60", "--out", "a.bmp"}, "--size takes WxH"},
        {{"--language", "de", "--out", "a.bmp"}, "--language takes en or sk"},
        {{"--model", "", "--out", "a.bmp"}, "--model needs a file name, not an empty one"},
        {{"--globe-texture", "", "--out", "a.bmp"}, "--globe-texture needs a file name"},
        {{"--out", "a.bmp", "--height-map"}, "--height-map needs a value"},
        {{"--sheet", "--mode", "2", "--out", "a.bmp"}, "drop --mode and --phase"},
        {{"--set", "brightness=1", "--out", "a.bmp"}, "unknown name 'brightness'"},
        {{"--set", "ambient", "--out", "a.bmp"}, "--set takes NAME=VALUE"},
        {{"--out", "a.jpg"}, "--out: cannot write a.jpg: a picture is written as .bmp or .png"},
        {{"--out", "png"}, "cannot write png: a picture"},
        {{"--out", "a.png.tmp"}, "cannot write a.png.tmp: a picture"},
        // A sheet is 7 pictures wide and 5 high with their labels and gaps.
        {{"--sheet", "--size", "2334x300", "--out", "a.bmp"},
         "--sheet: pictures of 2334x300 make a sheet of 16386x1626, above the limit of 16384"},
        {{"--sheet", "--size", "300x3252", "--out", "a.bmp"}, "a sheet of 2148x16386, above"},
        {{"--sheet", "--size", "4096x4096", "--out", "a.bmp"}, "give a smaller --size"},
    };
    for (const auto& c : cases) {
        const Parsed parsed = parse(c.words);
        EXPECT_FALSE(parsed.accepted) << c.words[0];
        EXPECT_NE(parsed.error.find(c.reason), std::string::npos)
            << "got: " << parsed.error << "\nwanted: " << c.reason;
    }
}

TEST(RenderOptions, HelpStopsTheReading) {
    const Parsed parsed = parse({"--bogus", "--help"});
    EXPECT_FALSE(parsed.accepted) << "an option before --help is still read";
    const Parsed help = parse({"--help", "--bogus"});
    EXPECT_TRUE(help.accepted);
    EXPECT_TRUE(help.options.help);
}

TEST(RenderOptions, NamesAndEndingsMatchInAnyCase) {
    const struct {
        std::vector<std::string> words;
        bool showModel;
        Language language;
        PictureFormat format;
    } cases[] = {
        {{"--view", "Globe", "--out", "a.bmp"}, false, Language::English, PictureFormat::Bmp},
        {{"--view", "MODEL", "--out", "a.PNG"}, true, Language::English, PictureFormat::Png},
        {{"--language", "SK", "--out", "a.Bmp"}, true, Language::Slovak, PictureFormat::Bmp},
        {{"--view", "gLoBe", "--language", "En", "--out", "dir.bmp/a.png"},
         false,
         Language::English,
         PictureFormat::Png},
    };
    for (const auto& c : cases) {
        const Parsed parsed = parse(c.words);
        ASSERT_TRUE(parsed.accepted) << parsed.error;
        EXPECT_EQ(requestedState(parsed.options).showModel, c.showModel) << c.words[1];
        EXPECT_EQ(parsed.options.language, c.language) << c.words[1];
        EXPECT_EQ(parsed.options.outFormat, c.format) << c.words.back();
    }
}

TEST(RenderOptions, TheLargestSheetAndPictureAreAccepted) {
    // 6 + 7 x (2333 + 6) = 16379 wide, 6 + 5 x (3251 + 18 + 6) = 16381 high.
    EXPECT_TRUE(parse({"--sheet", "--size", "2333x3251", "--out", "a.bmp"}).accepted);
    EXPECT_TRUE(parse({"--sheet", "--out", "a.bmp"}).accepted) << "the default 400x300 pictures";
    const Parsed largest = parse({"--size", "16384x16384", "--out", "a.png"});
    ASSERT_TRUE(largest.accepted) << largest.error;
    EXPECT_EQ(largest.options.width, 16384);
}

TEST(RenderOptions, TheDefaultStateIsTheStartUpState) {
    const Parsed parsed = parse({"--out", "a.bmp"});
    ASSERT_TRUE(parsed.accepted) << parsed.error;
    const DemoState state = requestedState(parsed.options);
    const DemoState startUp;
    EXPECT_TRUE(state.showModel);
    EXPECT_EQ(state.mode, 5);
    EXPECT_EQ(state.phase, 3) << "the start-up phase 9 as the first frame reduces it";
    EXPECT_EQ(state.ambient, startUp.ambient);
    EXPECT_EQ(state.specularExponent, startUp.specularExponent);
    EXPECT_FALSE(parsed.options.sizeGiven);
    EXPECT_FALSE(parsed.options.languageGiven);
}

TEST(RenderOptions, ViewModePhaseSizeLanguageAndAssignmentsReachTheState) {
    const Parsed parsed =
        parse({"--view", "globe", "--mode", "3", "--phase", "7", "--size", "801x333", "--language",
               "sk", "--set", "ambient=0.25", "--set", "divisionN=7", "--set",
               "globeLightPosition=1,-2.5,3e1", "--text", "--out", "x.bmp"});
    ASSERT_TRUE(parsed.accepted) << parsed.error;
    EXPECT_EQ(parsed.options.width, 801);
    EXPECT_EQ(parsed.options.height, 333);
    EXPECT_EQ(parsed.options.language, Language::Slovak);
    EXPECT_TRUE(parsed.options.withText);
    const DemoState state = requestedState(parsed.options);
    EXPECT_FALSE(state.showModel);
    EXPECT_EQ(state.mode, 3);
    EXPECT_EQ(state.phase, 7);
    EXPECT_FLOAT_EQ(state.ambient, 0.25f);
    EXPECT_EQ(state.divisionN, 7);
    EXPECT_EQ(state.divisionM, 14) << "the longitude segments follow the bands";
    EXPECT_FLOAT_EQ(state.globeLightPosition.y, -2.5f);
    EXPECT_FLOAT_EQ(state.globeLightPosition.z, 30.0f);
}

TEST(RenderOptions, AssetFilesReplaceOnlyTheOnesGiven) {
    const Parsed none = parse({"--out", "x.bmp"});
    ASSERT_TRUE(none.accepted) << none.error;
    EXPECT_TRUE(none.options.assets.model.empty());
    EXPECT_TRUE(none.options.assets.globeTexture.empty());
    EXPECT_TRUE(none.options.assets.globeHeightMap.empty());

    const Parsed all = parse({"--model", "/own/cube.3ds", "--globe-texture", "g.tga",
                              "--height-map", "h.bmp", "--out", "x.bmp"});
    ASSERT_TRUE(all.accepted) << all.error;
    SceneFiles files = sceneFilesIn("/data");
    overrideAssets(files, all.options.assets);
    EXPECT_EQ(files.model, "/own/cube.3ds");
    EXPECT_EQ(files.globeTexture, "g.tga");
    EXPECT_EQ(files.globeHeightMap, "h.bmp");
    EXPECT_EQ(files.font, "/data/font.bmp") << "the font always comes from the data folder";

    const Parsed one = parse({"--height-map", "h.bmp", "--out", "x.bmp"});
    ASSERT_TRUE(one.accepted) << one.error;
    files = sceneFilesIn("/data");
    overrideAssets(files, one.options.assets);
    EXPECT_EQ(files.model, "/data/024model/model.3ds");
    EXPECT_EQ(files.globeTexture, "/data/Earth.jpg");
    EXPECT_EQ(files.globeHeightMap, "h.bmp");
}

TEST(RenderOptions, AssignmentsKeepEachFieldInItsRange) {
    const struct {
        std::string assignment;
        bool accepted;
        std::string reason;
    } cases[] = {
        {"ambient=0", true, ""},
        {"ambient=1", true, ""},
        {"ambient=1.0001", false, "out of range (from 0 to 1)"},
        {"ambient=-0.1", false, "out of range"},
        {"specular=nan", false, "'nan' is not a number"},
        {"specular=inf", false, "is not a number"},
        {"specular=", false, "'' is not a number"},
        {"dot3Strength=0", false, "out of range (above 0 to 100)"},
        {"dot3Strength=1e40", false, "is not a number"},
        {"dot3Strength=0.5", true, ""},
        {"specularExponent=0", false, "out of range (1 to 100)"},
        {"specularExponent=1", true, ""},
        {"specularExponent=2.5", false, "is not a whole number"},
        {"divisionN=2", false, "out of range (3 to 500)"},
        {"divisionN=99999999999", false, "is not a whole number"},
        {"selectedParameter=3", false, "out of range (0 to 2)"},
        {"selectedParameter=0", true, ""},
        {"modelLightPosition=1,2", false, "is not x,y,z"},
        {"modelLightPosition=1,2,3,4", false, "is not x,y,z"},
        {"modelLightPosition=1,,3", false, "is not x,y,z"},
        {"modelLightPosition=0,5,5", true, ""},
        {"Ambient=0.5", false, "unknown name 'Ambient'"},
        {"divisionM=10", false, "unknown name 'divisionM'"},
    };
    for (const auto& c : cases) {
        DemoState state;
        state.ambient = 0.3f;
        state.specularExponent = 9;
        const DemoState before = state;
        std::string error;
        EXPECT_EQ(applyStateAssignment(c.assignment, state, error), c.accepted) << c.assignment;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.assignment << " said: " << error;
        if (!c.accepted) {
            EXPECT_EQ(state.ambient, before.ambient) << c.assignment << " changed the state";
            EXPECT_EQ(state.specularExponent, before.specularExponent) << c.assignment;
            EXPECT_EQ(state.divisionN, before.divisionN) << c.assignment;
        }
    }
}

}  // namespace
