#pragma once
// The start-up mipmap check (cpuMipmapsMatchDriver) with its answer kept on disk, since the
// check costs a fresh process over a hundred milliseconds (the driver compiling what it
// generates mipmaps with) and its answer only changes with the driver or with the CPU chain.
//
// The answer is kept in FOLDER/mipmap-check.txt, a text file of six lines:
//     lumivale mipmap check
//     vendor: GL_VENDOR
//     renderer: GL_RENDERER
//     version: GL_VERSION
//     levels: the CPU chain's digest of the check's probe textures (16 hex digits)
//     match: yes | no
// It is used only while all four keys equal the running context's and the CPU chain's; any
// other content (another driver, another build's chain, a damaged or missing file) means the
// check runs and the file is written again. A file that cannot be read or written only costs
// the check.

#include <string>

#include "gl/texture_levels.h"

struct DriverIdentity {
    std::string vendor;
    std::string renderer;
    std::string version;
};

// The current context's GL_VENDOR, GL_RENDERER and GL_VERSION (empty strings where it gives
// none).
DriverIdentity currentDriver();

struct MipmapCheckAnswer {
    bool match = false;    // what cpuMipmapsMatchDriver says (or said, for the kept answer)
    bool checked = false;  // the check ran on the context: no kept answer fitted
};

// The kept answer in folder when it fits the current context and build, else the check on
// the current context, whose answer is then kept (an empty folder keeps nothing).
MipmapCheckAnswer cachedMipmapCheck(const std::string& folder, MipmapChainBuilder build);

// The file's text for one answer, and the answer in a file's text for a driver and digest;
// false when the text holds no answer for exactly those.
std::string mipmapCheckRecord(const DriverIdentity& driver, uint64_t digest, bool match);
bool readMipmapCheckRecord(const std::string& text, const DriverIdentity& driver, uint64_t digest,
                           bool& match);

constexpr const char* mipmapCheckFileName = "mipmap-check.txt";
