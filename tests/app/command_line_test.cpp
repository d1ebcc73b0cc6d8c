// The demo's command line and how its start-up choices sit on top of the settings file.

#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The outcome of one parsed line, with the options as they stand afterwards, accepted or not.
struct Parsed {
    bool accepted = false;
    DemoOptions options;
    std::string error;
};

// Takes the words by value because it puts the program's name in front, the place where argv
// carries it. That has to happen before the pointers are collected: inserting moves the strings,
// and pointers taken earlier would no longer be valid.
Parsed parse(std::vector<std::string> words) {
    words.insert(words.begin(), "lumivale");
    std::vector<const char*> argv;
    for (const std::string& word : words) {
        argv.push_back(word.c_str());
    }
    Parsed parsed;
    parsed.accepted =
        parseDemoOptions(static_cast<int>(argv.size()), argv.data(), parsed.options, parsed.error);
    return parsed;
}

// Each line has one thing wrong with it. The expected reason may be just a piece of the message,
// so a row pins the wording that matters to it and leaves the rest free.
TEST(DemoOptions, RefusesLinesItCannotUseAndSaysWhy) {
    const struct {
        std::vector<std::string> words;
        std::string reason;  // a piece of the message
    } cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--width=1024"}, "unknown option '--width=1024'"},
        {{"window"}, "unexpected argument 'window'"},
        {{"--data"}, "--data needs a value"},
        {{"--model", ""}, "--model needs a value, not an empty one"},
        {{"--size", "800"}, "--size takes WxH"},
        {{"--size", "0x600"}, "sides from 1 to 16384, not '0x600'"},
        {{"--size", "800x0"}, "--size takes WxH"},
        {{"--size", "16385x600"}, "sides from 1 to 16384"},
        {{"--size", "99999999999x600"}, "--size takes WxH"},
        {{"--size", "-800x600"}, "--size takes WxH"},
        {{"--size", "800x600x2"}, "--size takes WxH"},
        {{"--size", "800X600"}, "--size takes WxH"},
        {{"--language", "de"}, "--language takes en or sk, not 'de'"},
        {{"--language", "english"}, "--language takes en or sk"},
        {{"--window", "--fullscreen"}, "--window and --fullscreen exclude each other"},
        {{"--fullscreen", "--size", "640x480", "--window"}, "exclude each other"},
        {{"--fit", "no"}, "--fit takes on or off, not 'no'"},
        {{"--fit"}, "--fit needs a value"},
        {{"--up", "x"}, "--up takes z or y, not 'x'"},
        {{"--up", "-y"}, "--up takes z or y"},
    };
    // The first word labels a failure, so each row needs at least one word.
    for (const auto& c : cases) {
        const Parsed parsed = parse(c.words);
        EXPECT_FALSE(parsed.accepted) << c.words[0];
        // An error left empty fails here as well, since no reason in the table is empty.
        EXPECT_NE(parsed.error.find(c.reason), std::string::npos)
            << "got: " << parsed.error << "\nwanted: " << c.reason;
    }
}

// Fixes the values that stand for "not given": a width of 0, AsSettingsSay, languageGiven false
// and empty paths. Later steps tell by them whether to keep what the settings file or the built-in
// scene says.
TEST(DemoOptions, NoOptionsChangeNothing) {
    const Parsed parsed = parse({});
    ASSERT_TRUE(parsed.accepted);
    EXPECT_EQ(parsed.options.request, CommandLineRequest::Run);
    EXPECT_TRUE(parsed.options.dataFolder.empty());
    EXPECT_EQ(parsed.options.startup.screen, ScreenChoice::AsSettingsSay);
    EXPECT_EQ(parsed.options.startup.width, 0);
    EXPECT_FALSE(parsed.options.startup.languageGiven);
    EXPECT_TRUE(parsed.options.assets.model.empty());
    EXPECT_TRUE(parsed.options.assets.globeTexture.empty());
    EXPECT_TRUE(parsed.options.assets.globeHeightMap.empty());
    // A model of the user's own is fitted and Z-up unless the line says otherwise.
    EXPECT_EQ(parsed.options.assets.modelPlacement.fit, ModelFit::BuiltInBox);
    EXPECT_EQ(parsed.options.assets.modelPlacement.up, UpAxis::Z);
}

// The values of --fit and --up are taken in either case, and the last one given counts: --up y
// followed by --up z leaves Z. They may stand before --model, or without it as in the last row,
// and the line is still accepted.
TEST(DemoOptions, FitAndUpPlaceTheModelGiven) {
    const struct {
        std::vector<std::string> words;
        ModelFit fit;
        UpAxis up;
    } cases[] = {
        {{"--model", "m.3ds", "--fit", "off"}, ModelFit::OwnUnits, UpAxis::Z},
        {{"--model", "m.3ds", "--fit=ON", "--up", "Y"}, ModelFit::BuiltInBox, UpAxis::Y},
        {{"--up", "y", "--up", "z", "--model", "m.3ds"}, ModelFit::BuiltInBox, UpAxis::Z},
        {{"--fit", "off", "--fit", "on"}, ModelFit::BuiltInBox, UpAxis::Z},
    };
    // The second word labels a failure, so each row needs at least two.
    for (const auto& c : cases) {
        const Parsed parsed = parse(c.words);
        ASSERT_TRUE(parsed.accepted) << parsed.error;
        EXPECT_EQ(parsed.options.assets.modelPlacement.fit, c.fit) << c.words[1];
        EXPECT_EQ(parsed.options.assets.modelPlacement.up, c.up) << c.words[1];
    }
    // Only a model given takes the placement; the built-in one stays as read.
    SceneFiles files = sceneFilesIn("data");
    EXPECT_EQ(files.modelPlacement.fit, ModelFit::AsRead);
    AssetOverrides noModel;
    // With no model path the placement is not carried over, whatever it holds.
    overrideAssets(files, noModel);
    EXPECT_EQ(files.modelPlacement.fit, ModelFit::AsRead);
    // The line gives --up alone, so the BuiltInBox expected below comes from the default for a
    // given model, while Y comes from the line.
    const Parsed own = parse({"--model", "m.3ds", "--up", "y"});
    overrideAssets(files, own.options.assets);
    EXPECT_EQ(files.modelPlacement.fit, ModelFit::BuiltInBox);
    EXPECT_EQ(files.modelPlacement.up, UpAxis::Y);
}

// Two lines are needed because --window and --fullscreen exclude each other. The first uses every
// other option that takes a value except --fit and --up, which have their own test.
TEST(DemoOptions, TakesEveryOption) {
    const Parsed parsed =
        parse({"--data", "/tmp/assets", "--window", "--size", "1600x1200", "--language", "SK",
               "--model", "/m/cube.3ds", "--globe-texture", "g.tga", "--height-map", "h.bmp"});
    ASSERT_TRUE(parsed.accepted) << parsed.error;
    const DemoOptions& options = parsed.options;
    EXPECT_EQ(options.dataFolder, "/tmp/assets");
    EXPECT_EQ(options.startup.screen, ScreenChoice::Window);
    EXPECT_EQ(options.startup.width, 1600);
    EXPECT_EQ(options.startup.height, 1200);
    EXPECT_TRUE(options.startup.languageGiven);
    // Given as SK, so the language is matched without regard to case, as En is below.
    EXPECT_EQ(options.startup.language, Language::Slovak);
    EXPECT_EQ(options.assets.model, "/m/cube.3ds");
    EXPECT_EQ(options.assets.globeTexture, "g.tga");
    EXPECT_EQ(options.assets.globeHeightMap, "h.bmp");

    // Repeating the same screen choice is no conflict; the refusal is for two different ones.
    const Parsed full = parse({"--fullscreen", "--fullscreen", "--language", "En"});
    ASSERT_TRUE(full.accepted) << full.error;
    EXPECT_EQ(full.options.startup.screen, ScreenChoice::Fullscreen);
    EXPECT_EQ(full.options.startup.language, Language::English);
}

// Order decides: --bogus is refused when it comes first and never reached when it comes after.
TEST(DemoOptions, HelpStopsTheReading) {
    EXPECT_FALSE(parse({"--bogus", "--help"}).accepted) << "an option before --help is still read";
    for (const char* help : {"--help", "-h"}) {
        const Parsed parsed = parse({help, "--bogus"});
        EXPECT_TRUE(parsed.accepted) << help;
        EXPECT_EQ(parsed.options.request, CommandLineRequest::Help) << help;
    }
}

TEST(DemoOptions, UsageNamesEveryOptionInTheToolsStyle) {
    const std::string usage = demoUsage;
    // Searching backwards from position 0 can match there alone, so this checks how the text
    // begins.
    EXPECT_EQ(usage.rfind("usage: lumivale ", 0), 0u);
    for (const char* option : {"--data DIR", "--window", "--fullscreen", "--size WxH",
                               "--language en|sk", "--model FILE.3ds", "--fit on|off", "--up z|y",
                               "--globe-texture FILE", "--height-map FILE", "--help"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

// Each case starts from the same file settings, 640x480 fullscreen in Slovak, and lays one set of
// overrides on them. A screen choice answers the start-up question and so drops it; a size or a
// language does not. Without a choice the question follows the file, asked or not.
TEST(StartupOverrides, SitOnTopOfTheSettingsFile) {
    struct Case {
        const char* label;
        StartupOverrides overrides;
        // What the file says about asking, and below it what must come back once the overrides are
        // applied.
        bool askFromFile;
        bool wantAsk;
        bool wantFullscreen;
        int wantWidth;
        Language wantLanguage;
    };
    StartupOverrides window;
    window.screen = ScreenChoice::Window;
    StartupOverrides fullscreen;
    fullscreen.screen = ScreenChoice::Fullscreen;
    // No screen choice is made here, so the question and the file's fullscreen must both survive.
    StartupOverrides sizeAndLanguage;
    sizeAndLanguage.width = 1024;
    sizeAndLanguage.height = 768;
    sizeAndLanguage.languageGiven = true;
    sizeAndLanguage.language = Language::English;
    const Case cases[] = {
        {"nothing given keeps the question", {}, true, true, true, 640, Language::Slovak},
        {"nothing given, no question", {}, false, false, true, 640, Language::Slovak},
        {"--window skips the question", window, true, false, false, 640, Language::Slovak},
        {"--fullscreen skips the question", fullscreen, true, false, true, 640, Language::Slovak},
        {"size and language replace the file's", sizeAndLanguage, true, true, true, 1024,
         Language::English},
    };
    for (const Case& c : cases) {
        // Made anew for each case, because the overrides are written into the settings and the
        // language in place.
        Settings settings;
        settings.width = 640;
        settings.height = 480;
        settings.fullscreen = true;
        Language language = Language::Slovak;
        const bool ask = applyStartupOverrides(c.overrides, c.askFromFile, settings, language);
        EXPECT_EQ(ask, c.wantAsk) << c.label;
        EXPECT_EQ(settings.fullscreen, c.wantFullscreen) << c.label;
        EXPECT_EQ(settings.width, c.wantWidth) << c.label;
        // The table has no height column: 768 goes with the replaced width of 1024, and 480 with
        // the file's 640.
        EXPECT_EQ(settings.height, c.wantWidth == 1024 ? 768 : 480) << c.label;
        EXPECT_EQ(language, c.wantLanguage) << c.label;
    }
}

}  // namespace
