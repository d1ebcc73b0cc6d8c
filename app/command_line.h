#pragma once
// The demo's command line: the asset folder, the start (window or full screen, size, language)
// and asset files of the user's own. Parsed before anything else starts, so that --help and a
// bad line need no display.

#include <string>

#include "app/cli/command_line_reader.h"
#include "app/startup_overrides.h"
#include "scene/scene_context.h"

// The largest window side the command line accepts.
constexpr int maxWindowSide = 16384;

struct DemoOptions {
    std::string dataFolder;  // empty: ./data when it holds the assets, else the data/ beside
    StartupOverrides startup;
    AssetOverrides assets;
    CommandLineRequest request = CommandLineRequest::Run;  // run, or answer --help or --version
};

// Fills options from argv[1..]; false with a one-line reason in error (naming the option or the
// value) when the line cannot be used.
bool parseDemoOptions(int argc, const char* const* argv, DemoOptions& options, std::string& error);

// The value of a --language option, en or sk in any case; false with the reason otherwise. The
// tools take the same option.
bool parseLanguageOption(const std::string& value, Language& language, std::string& error);

extern const char* const demoUsage;
