// The command line of lumivale-render: what it accepts, what it refuses and why.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/phase_table.h"
#include "tools/lumivale-render/render_options.h"

namespace {

// Feeds hand-written argument lists to parseRenderOptions and checks the verdict, the error text
// and the options it leaves behind. Most tests go through parse, which packs those three results
// into one Parsed value. Options that describe the scene are then passed to requestedState, so a
// test compares the DemoState that results instead of the raw options. Asset paths take a second
// route, through overrideAssets onto the files of a data folder, and the table of single
// NAME=VALUE assignments calls applyStateAssignment directly. No test opens a window or draws, and
// the paths used here are plain text that need not exist.
struct Parsed {
    bool accepted = false;
    RenderOptions options;
    // The tests search this text for a piece of the expected message after a refusal, and stream
    // it into the failure output when a line that should pass is refused.
    std::string error;
};

// Takes the words by value because it puts the program's name in front of them, in the place where
// a real argv carries it. Callers therefore list just the arguments. The result holds the verdict
// beside the options, so a test can look at either without calling the parser again.
Parsed parse(std::vector<std::string> words) {
    words.insert(words.begin(), "lumivale-render");
    // The pointers refer to the characters owned by the strings in words, so the program's name
    // has to be inserted before this loop: an insertion afterwards could move the strings and
    // leave the pointers dangling. There is no closing null pointer as in main's argv; the parser
    // gets the count instead.
    std::vector<const char*> argv;
    for (const std::string& word : words) {
        argv.push_back(word.c_str());
    }
    Parsed parsed;
    parsed.accepted = parseRenderOptions(static_cast<int>(argv.size()), argv.data(), parsed.options,
                                         parsed.error);
    return parsed;
}

// Each row breaks one rule, with the rest of the line kept valid where possible, so that the
// expected message can be told from the others. Phases are judged against the mode in force:
// --phase 4 with no mode is refused because the default mode 5 has three, and --phase 7 fits mode
// 3 but fails once --set changes the mode to 4.
TEST(RenderOptions, RefusesLinesItCannotUseAndSaysWhy) {
    const struct {
        std::vector<std::string> words;
        // Searched for anywhere in the error, so wording around the piece may change without
        // breaking the row.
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
        {{"--model", "", "--out", "a.bmp"}, "--model needs a value, not an empty one"},
        {{"--globe-texture", "", "--out", "a.bmp"}, "--globe-texture needs a value"},
        {{"--out", "a.bmp", "--height-map"}, "--height-map needs a value"},
        {{"--sheet", "--mode", "2", "--out", "a.bmp"}, "drop --mode, --phase"},
        {{"--sheet", "--set", "phase=1", "--out", "a.bmp"}, "drop --mode, --phase and --set"},
        {{"--set", "mode=2", "--set", "phase=5", "--out", "a.bmp"},
         "--set phase: mode 2 has phases 1 to 4, not 5"},
        {{"--mode", "3", "--phase", "7", "--set", "mode=4", "--out", "a.bmp"},
         "--phase: mode 4 has phases 1 to 5, not 7"},
        {{"--set", "brightness=1", "--out", "a.bmp"}, "unknown name 'brightness'"},
        {{"--set", "ambient", "--out", "a.bmp"}, "--set takes NAME=VALUE"},
        {{"--fixes", "levels", "--out", "a.bmp"},
         "--fixes takes none, cube or cube+levels, not 'levels'"},
        {{"--fixes", "Cube", "--out", "a.bmp"}, "not 'Cube'"},
        {{"--out", "a.jpg"}, "--out: cannot write a.jpg: a picture is written as .bmp or .png"},
        {{"--out", "png"}, "cannot write png: a picture"},
        {{"--out", "a.png.tmp"}, "cannot write a.png.tmp: a picture"},
        // A sheet is 7 pictures wide and 5 high with their labels and gaps.
        {{"--sheet", "--size", "2334x300", "--out", "a.bmp"},
         "--sheet: pictures of 2334x300 make a sheet of 16386x1626, above the limit of 16384"},
        {{"--sheet", "--size", "300x3252", "--out", "a.bmp"}, "a sheet of 2148x16386, above"},
        {{"--sheet", "--size", "4096x4096", "--out", "a.bmp"}, "give a smaller --size"},
    };
    // The sheet rows sit just past the limit: 6 + 7 x (2334 + 6) = 16386 wide, and 6 + 5 x (3252 +
    // 18 + 6) = 16386 high, both two pixels above 16384.
    for (const auto& c : cases) {
        const Parsed parsed = parse(c.words);
        EXPECT_FALSE(parsed.accepted) << c.words[0];
        // A line accepted by mistake fails the check above; this one also catches a line refused
        // for some other reason than the one the row is about.
        EXPECT_NE(parsed.error.find(c.reason), std::string::npos)
            << "got: " << parsed.error << "\nwanted: " << c.reason;
    }
}

// Words are read from left to right, and a request for help or the version ends the reading. What
// stands before it must still be valid, while what follows is not looked at, so the same two words
// give opposite verdicts in the two orders.
TEST(RenderOptions, HelpStopsTheReading) {
    const Parsed parsed = parse({"--bogus", "--help"});
    EXPECT_FALSE(parsed.accepted) << "an option before --help is still read";
    const Parsed help = parse({"--help", "--bogus"});
    EXPECT_TRUE(help.accepted);
    EXPECT_EQ(help.options.request, CommandLineRequest::Help);
    // The missing --out would refuse this line if it asked for a picture, so that check has to
    // give way to the request.
    const Parsed noOut = parse({"--mode", "3", "--version"});
    EXPECT_TRUE(noOut.accepted) << "no --out is needed to ask for the version: " << noOut.error;
    EXPECT_EQ(noOut.options.request, CommandLineRequest::Version);
    EXPECT_FALSE(parse({"--mode", "9", "--help"}).accepted) << "a bad value before --help";
}

// Mixed capitals must be accepted in view names, language codes and file endings alike. Rows
// without --view expect the model and rows without --language expect English, which pins those
// defaults too.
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
    // The ASSERT leaves the whole test at the first refused row, since the options of a refused
    // line are not worth comparing.
    for (const auto& c : cases) {
        const Parsed parsed = parse(c.words);
        ASSERT_TRUE(parsed.accepted) << parsed.error;
        EXPECT_EQ(requestedState(parsed.options).showModel, c.showModel) << c.words[1];
        EXPECT_EQ(parsed.options.language, c.language) << c.words[1];
        // In the last row the folder is called dir.bmp and the file a.png: the format has to come
        // from the end of the path, not from the first ending found in it.
        EXPECT_EQ(parsed.options.outFormat, c.format) << c.words.back();
    }
}

// The accepted side of the sheet limit. One more pixel of picture width adds 7 to the sheet and
// one more of height adds 5, giving 16386 either way, so 2333 and 3251 are the largest sides that
// fit.
TEST(RenderOptions, TheLargestSheetAndPictureAreAccepted) {
    // 6 + 7 x (2333 + 6) = 16379 wide, 6 + 5 x (3251 + 18 + 6) = 16381 high.
    EXPECT_TRUE(parse({"--sheet", "--size", "2333x3251", "--out", "a.bmp"}).accepted);
    EXPECT_TRUE(parse({"--sheet", "--out", "a.bmp"}).accepted) << "the default 400x300 pictures";
    // The limit of 16384 is itself allowed for a single picture; 16385 is among the refused sizes
    // above.
    const Parsed largest = parse({"--size", "16384x16384", "--out", "a.png"});
    ASSERT_TRUE(largest.accepted) << largest.error;
    EXPECT_EQ(largest.options.width, 16384);
}

// With nothing but --out given, the state must match a default-constructed DemoState except where
// the phase is brought into the mode's range: mode 5 has phases 1 to 3, so 9 becomes 3.
TEST(RenderOptions, TheDefaultStateIsTheStartUpState) {
    const Parsed parsed = parse({"--out", "a.bmp"});
    ASSERT_TRUE(parsed.accepted) << parsed.error;
    const DemoState state = requestedState(parsed.options);
    // Taking the expected values from a fresh DemoState keeps the test valid if those defaults are
    // retuned; mode, phase and view are written out instead.
    const DemoState startUp;
    EXPECT_TRUE(state.showModel);
    EXPECT_EQ(state.mode, 5);
    EXPECT_EQ(state.phase, 3) << "the start-up phase 9 as the first frame reduces it";
    EXPECT_EQ(state.ambient, startUp.ambient);
    EXPECT_EQ(state.specularExponent, startUp.specularExponent);
    // These flags tell a default from a value that was typed, which width, height and language
    // cannot show by themselves.
    EXPECT_FALSE(parsed.options.sizeGiven);
    EXPECT_FALSE(parsed.options.languageGiven);
}

// One line mixes options and assignments to show that they do not disturb each other. The values
// differ from the defaults checked above wherever a default is stated there, so a setting that was
// dropped would be noticed.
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
    // Nobody assigns divisionM here, and its name is refused by --set. It is derived as twice
    // divisionN, so 7 gives 14; a change that sets one without the other would break this.
    EXPECT_EQ(state.divisionM, 14) << "the longitude segments follow the bands";
    EXPECT_FLOAT_EQ(state.globeLightPosition.y, -2.5f);
    // Written as 3e1 in the assignment, so exponent notation must work within a vector's parts as
    // well.
    EXPECT_FLOAT_EQ(state.globeLightPosition.z, 30.0f);
}

// An empty path stands for an asset that was not given, and overrideAssets leaves the data
// folder's file in place for it. Checks none given, all given, placement alone and one given.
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
    EXPECT_EQ(files.modelPlacement.fit, ModelFit::BuiltInBox) << "a model given is fitted";

    const Parsed placed =
        parse({"--model", "m.3ds", "--fit", "Off", "--up", "y", "--out", "x.bmp"});
    ASSERT_TRUE(placed.accepted) << placed.error;
    EXPECT_EQ(placed.options.assets.modelPlacement.fit, ModelFit::OwnUnits);
    EXPECT_EQ(placed.options.assets.modelPlacement.up, UpAxis::Y);
    EXPECT_FALSE(parse({"--fit", "none", "--out", "x.bmp"}).accepted);

    const Parsed one = parse({"--height-map", "h.bmp", "--out", "x.bmp"});
    ASSERT_TRUE(one.accepted) << one.error;
    // overrideAssets changes the list in place, so it is built afresh: otherwise the model and
    // globe texture from the earlier override would still be there and the two checks for the data
    // folder's paths would fail.
    files = sceneFilesIn("/data");
    overrideAssets(files, one.options.assets);
    EXPECT_EQ(files.model, "/data/024model/model.3ds");
    EXPECT_EQ(files.globeTexture, "/data/Earth.jpg");
    EXPECT_EQ(files.globeHeightMap, "h.bmp");
}

// Calls applyStateAssignment on its own, so a row tests one field's range without the checks made
// on a whole line. That is why phase=9 passes here although no mode named in these tests has nine
// phases.
TEST(RenderOptions, AssignmentsKeepEachFieldInItsRange) {
    const struct {
        std::string assignment;
        bool accepted;
        // Left empty for accepted rows. Searching for an empty string succeeds at position 0, so
        // those rows put no condition on the error text.
        std::string reason;
    } cases[] = {
        {"ambient=0", true, ""},
        {"ambient=1", true, ""},
        {"ambient=1.0001", false, "out of range (from 0 to 1)"},
        {"ambient=-0.1", false, "out of range"},
        {"specular=nan", false, "'nan' is not a number"},
        {"specular=inf", false, "is not a number"},
        {"specular=", false, "'' is not a number"},
        {"dot3Strength=0", false, "out of range (above 0)"},
        {"dot3Strength=-1", false, "out of range (above 0)"},
        {"dot3Strength=1e40", false, "is not a number"},
        {"dot3Strength=0.5", true, ""},
        {"dot3Strength=350", true, ""},  // M held in mode 2 goes past 300
        {"dot3Strength=3.4e38", true, ""},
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
        {"cameraType=1", true, ""},
        {"cameraType=259", true, ""},
        {"cameraType=3", false, "is not one of V's camera types"},  // fly: V never goes there
        {"cameraType=258", false, "is not one of V's camera types"},
        {"cameraType=walk", false, "is not one of V's camera types"},
        {"mouseModeQ3=false", true, ""},
        {"mouseModeQ3=0", false, "'0' is not true or false"},
        {"lightRotating=true", true, ""},
        {"lightRotating=yes", false, "is not true or false"},
        {"showModel=false", true, ""},
        {"mode=1", true, ""},
        {"mode=0", false, "out of range (1 to 5)"},
        {"mode=6", false, "out of range (1 to 5)"},
        {"phase=9", true, ""},  // checked against the mode once the whole line is read
        {"phase=10", false, "out of range (1 to 9)"},
        {"renderer=twin", true, ""},
        {"renderer=shader", false, "is not fixed, twin or difference"},
        {"fixes=cube+levels", true, ""},
        {"fixes=both", false, "is not none, cube or cube+levels"},
        {"selectedParameter=-1", false, "out of range (0 to 2)"},
    };
    for (const auto& c : cases) {
        DemoState state;
        // Recognisable values set beforehand, so that a refused assignment which still wrote
        // something would show: after specularExponent=0 is refused, the field must still be 9.
        state.ambient = 0.3f;
        state.specularExponent = 9;
        const DemoState before = state;
        std::string error;
        EXPECT_EQ(applyStateAssignment(c.assignment, state, error), c.accepted) << c.assignment;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.assignment << " said: " << error;
        // A refusal must come before any write to the state. The three fields compared are ones
        // that refused rows of the table try to set.
        if (!c.accepted) {
            EXPECT_EQ(state.ambient, before.ambient) << c.assignment << " changed the state";
            EXPECT_EQ(state.specularExponent, before.specularExponent) << c.assignment;
            EXPECT_EQ(state.divisionN, before.divisionN) << c.assignment;
        }
    }
}

// Every field a key changes reaches the state, each as its key leaves it.
TEST(RenderOptions, EveryFieldAKeyChangesCanBeSet) {
    // Phase 6 is allowed because the same line selects mode 3, which has seven phases.
    const Parsed parsed = parse({"--set", "showModel=false",
                                 "--set", "cameraType=259",
                                 "--set", "mouseModeQ3=false",
                                 "--set", "mode=3",
                                 "--set", "phase=6",
                                 "--set", "ambient=0.125",
                                 "--set", "specular=0.5",
                                 "--set", "specularExponent=17",
                                 "--set", "dot3Strength=371.25",
                                 "--set", "divisionN=31",
                                 "--set", "selectedParameter=2",
                                 "--set", "globeLightPosition=1,2,3",
                                 "--set", "modelLightPosition=-4,5.5,6",
                                 "--set", "lightRotating=true",
                                 "--set", "renderer=difference",
                                 "--set", "fixes=cube",
                                 "--out", "x.bmp"});
    ASSERT_TRUE(parsed.accepted) << parsed.error;
    const DemoState state = requestedState(parsed.options);
    EXPECT_FALSE(state.showModel);
    // 259 is a combination of two flags, not a number in a sequence, which is why 258 is refused
    // in the range table while 1 and 259 are accepted.
    EXPECT_EQ(state.cameraType, Fly | Orbit);
    EXPECT_FALSE(state.mouseModeQ3);
    EXPECT_EQ(state.mode, 3);
    EXPECT_EQ(state.phase, 6);
    // 0.125, like 0.5 and 371.25 below, is exact in binary floating point, so plain equality is
    // enough.
    EXPECT_EQ(state.ambient, 0.125f);
    EXPECT_EQ(state.specular, 0.5f);
    EXPECT_EQ(state.specularExponent, 17);
    EXPECT_EQ(state.dot3Strength, 371.25f);
    EXPECT_EQ(state.divisionN, 31);
    EXPECT_EQ(state.divisionM, 62);
    EXPECT_EQ(state.selectedParameter, selectedSpecular);
    EXPECT_EQ(state.globeLightPosition.z, 3.0f);
    EXPECT_EQ(state.modelLightPosition.y, 5.5f);
    EXPECT_TRUE(state.lightRotating);
    EXPECT_EQ(state.rendering.choice, RendererChoice::Difference);
    EXPECT_EQ(state.fixes.choice, FixChoice::CubeMap);
}

// The options and the assignments of the same field apply in order: first --view, --mode,
// --phase, --renderer and --fixes, then every --set as given, the last one counting.
TEST(RenderOptions, AssignmentsComeAfterTheOptionsAndInTheirOrder) {
    // The order on the line is mixed on purpose. Mode goes 4, then 2, then 1; the renderer goes
    // twin, then fixed; and --fixes cube+levels, though typed last, is applied before the
    // assignment fixes=cube, which therefore stands.
    const Parsed parsed = parse({"--set", "mode=2", "--mode", "4", "--view", "globe", "--renderer",
                                 "twin", "--set", "renderer=fixed", "--set", "mode=1", "--set",
                                 "fixes=cube", "--fixes", "cube+levels", "--out", "x.bmp"});
    ASSERT_TRUE(parsed.accepted) << parsed.error;
    const DemoState state = requestedState(parsed.options);
    EXPECT_EQ(state.mode, 1);
    EXPECT_EQ(state.phase, phaseCount(1)) << "no phase given: the mode's last, as after space";
    EXPECT_FALSE(state.showModel);
    EXPECT_EQ(state.rendering.choice, RendererChoice::Fixed);
    EXPECT_EQ(state.fixes.choice, FixChoice::CubeMap) << "--fixes first, then the --set";
    EXPECT_EQ(requestedState(parse({"--out", "x.bmp"}).options).fixes.choice, FixChoice::None)
        << "off by default";

    // The default phase is taken after the assignments, from the mode they leave: mode 3 gives
    // phase 7 and not the 3 that belongs to the default mode 5.
    const Parsed modeOnly = parse({"--set", "mode=3", "--out", "x.bmp"});
    ASSERT_TRUE(modeOnly.accepted) << modeOnly.error;
    EXPECT_EQ(requestedState(modeOnly.options).phase, 7);
}

// An option and its value may share one word. For --set=ambient=0.5 the split must fall at the
// first equals sign, leaving ambient=0.5 whole as the value to be divided later.
TEST(RenderOptions, ValuesMayFollowAnEqualsSign) {
    const Parsed parsed =
        parse({"--mode=2", "--phase=3", "--size=64x48", "--set=ambient=0.5", "--out=x.png"});
    ASSERT_TRUE(parsed.accepted) << parsed.error;
    const DemoState state = requestedState(parsed.options);
    EXPECT_EQ(state.mode, 2);
    EXPECT_EQ(state.phase, 3);
    EXPECT_EQ(parsed.options.width, 64);
    EXPECT_EQ(state.ambient, 0.5f);
    EXPECT_EQ(parsed.options.outFormat, PictureFormat::Png);
}

}  // namespace
