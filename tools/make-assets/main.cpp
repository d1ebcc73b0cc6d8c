// make-assets: writes every file the demo reads into one directory (the build's data/).
// All pictures and the model are made here from fixed seeds, so every run writes the same
// bytes.

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "image/image.h"
#include "tools/common/command_line.h"
#include "tools/make-assets/font_sheet.h"
#include "tools/make-assets/image_writers.h"
#include "tools/make-assets/model_asset.h"
#include "tools/make-assets/output_files.h"
#include "tools/make-assets/planet.h"
#include "tools/make-assets/settings_file.h"
#include "tools/make-assets/settings_text.h"
#include "tools/make-assets/surface_textures.h"

namespace {

const char* const toolName = "make-assets";

// MAKE_ASSETS_FONT_DIR is joined to the string pieces around it, so the build has to define it as
// a quoted literal; main takes its default font folder from the same macro.
const char* const usage =
    "usage: make-assets [--fonts DIR] OUTPUT_DIR\n"
    "\n"
    "Generates the demo's data directory: init.txt, font.bmp, the globe's colour picture\n"
    "Earth.jpg and height map earth_NVIDIA_SDK.JPG, and the model 024model/model.3ds with\n"
    "its textures. The same bytes are written on every run.\n"
    "\n"
    "init.txt is written only when it is missing or still what the generator wrote (a copy\n"
    "is kept in .init.txt.generated): an edited one is kept. Delete it to get the defaults.\n"
    "\n"
    "  --fonts DIR  where DejaVuSansMono.ttf and DejaVuSansMono-Bold.ttf are\n"
    "               (default " MAKE_ASSETS_FONT_DIR
    ")\n"
    "  --help       this text\n"
    "  --version    the version of the program\n"
    "\n"
    "Exit status: 0 written, 1 a file could not be made or written, 2 bad command line.\n";

// Keeping an edited init.txt counts as success: a note goes to standard output and the run
// continues with the other assets.
bool writeSettings(const std::string& dataDir, std::string& error) {
    const std::string path = dataDir + "/init.txt";
    SettingsFileResult result = SettingsFileResult::Written;
    if (!writeSettingsUnlessEdited(path, defaultSettingsText(), result, error)) {
        return false;
    }
    if (result == SettingsFileResult::KeptEdits) {
        std::printf("make-assets: kept the edited %s (delete it to get the defaults)\n",
                    path.c_str());
    }
    return true;
}

// The lambda writes to the temporary path it is handed, not to path. writeBmp tells only success
// or failure, so the reason parameter stays unnamed and unset.
bool writeBmpFile(const Image& image, const std::string& path, std::string& error) {
    return writeGeneratedFile(
        path,
        [&image](const std::string& temporaryPath, std::string&) {
            return writeBmp(image, temporaryPath);
        },
        error);
}

// The bold face becomes glyph set 0 and the regular one set 1. An empty sheet is how
// renderFontSheet signals failure, and it has then already put the reason in error.
bool writeFontSheet(const std::string& dataDir, const std::string& fontDir, std::string& error) {
    const Image sheet = renderFontSheet(fontDir + "/DejaVuSansMono-Bold.ttf",
                                        fontDir + "/DejaVuSansMono.ttf", error);
    if (sheet.empty()) {
        return false;
    }
    return writeBmpFile(sheet, dataDir + "/font.bmp", error);
}

// Unlike the BMP and TGA wrappers, this one passes reason on, so that writeJpeg can say what went
// wrong.
bool writeJpegFile(const Image& image, const std::string& path, int quality, std::string& error) {
    return writeGeneratedFile(
        path,
        [&](const std::string& temporaryPath, std::string& reason) {
            return writeJpeg(image, temporaryPath, quality, reason);
        },
        error);
}

bool writePlanet(const std::string& dataDir, std::string& error) {
    // 2048 x 1024: two texels per degree. The height map keeps a high quality because the
    // normal map is its derivative, and derivatives magnify compression noise.
    const Planet planet = makePlanet(2048, 1024);
    // A failed height map stops the && before Earth.jpg is attempted, so error keeps the first
    // problem.
    return writeJpegFile(planet.heightMap, dataDir + "/earth_NVIDIA_SDK.JPG", 95, error) &&
           writeJpegFile(planet.colour, dataDir + "/Earth.jpg", 90, error);
}

bool writeTgaFile(const Image& image, const std::string& path, std::string& error) {
    return writeGeneratedFile(
        path,
        [&image](const std::string& temporaryPath, std::string&) {
            return writeTga(image, temporaryPath);
        },
        error);
}

// The textures first and the model last: the build takes a present model file as the sign
// of a complete run.
bool writeModel(const std::string& dataDir, std::string& error) {
    // The slash at the end lets the texture names be appended directly. main makes this folder
    // before it calls writeModel.
    const std::string modelDir = dataDir + "/024model/";
    const Image stone = makeStoneTexture(512);
    if (!writeJpegFile(stone, modelDir + stoneTextureFile, 92, error)) {
        return false;
    }
    // The colour goes out as lossy JPEG, the height map as uncompressed TGA, which keeps its
    // values exact.
    const BrickTextures brick = makeBrickTextures(512);
    if (!writeJpegFile(brick.colour, modelDir + brickTextureFile, 92, error) ||
        !writeTgaFile(brick.height, modelDir + brickHeightMapFile, error)) {
        return false;
    }
    const MetalTextures metal = makeMetalTextures(256);
    if (!writeBmpFile(metal.colour, modelDir + metalTextureFile, error) ||
        !writeBmpFile(metal.normalMap, modelDir + metalNormalMapFile, error)) {
        return false;
    }
    const File3ds file = buildModelFile(buildModelMeshes());
    return writeGeneratedFile(
        modelDir + "model.3ds",
        [&](const std::string& temporaryPath, std::string& reason) {
            return write3dsFile(file, temporaryPath, reason);
        },
        error);
}

}  // namespace

int main(int argc, char** argv) {
    std::string fontDir = MAKE_ASSETS_FONT_DIR;
    std::vector<std::string> outputDirs;
    CommandLineReader line;
    line.option("--fonts", storeIn(fontDir));
    line.words("OUTPUT_DIR", outputDirs);
    // A value here means the run is over and is the exit status; an empty optional lets the work
    // begin.
    if (const std::optional<int> status = readOrAnswer(line, argc, argv, toolName, usage)) {
        return *status;
    }
    if (outputDirs.empty()) {
        return reportUsageError(toolName, "no output directory given");
    }
    // An empty name is refused because paths are made by appending: "" + "/init.txt" would land in
    // the root directory. Given the two words a and b, the message quotes b.
    if (outputDirs.size() > 1 || outputDirs[0].empty()) {
        return reportUsageError(toolName, "unexpected argument " + quoted(outputDirs.back()));
    }
    const std::string& outputDir = outputDirs[0];

    std::string error;
    // Each step runs only if those before it succeeded, so error holds the first failure.
    // makeDirectories leads because the later steps write into the output folder and its 024model
    // folder; writeModel closes the chain so that model.3ds is the last file written.
    const bool made = makeDirectories(outputDir + "/024model", error) &&
                      writeSettings(outputDir, error) &&
                      writeFontSheet(outputDir, fontDir, error) && writePlanet(outputDir, error) &&
                      writeModel(outputDir, error);
    if (!made) {
        return toolFailure(toolName, error);
    }
    return 0;
}
