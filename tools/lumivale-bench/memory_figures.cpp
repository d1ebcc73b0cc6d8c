#include "tools/lumivale-bench/memory_figures.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

#include "model3ds/writer3ds.h"
#include "tools/common/child_launch.h"
#include "tools/common/scratch_folder.h"
#include "tools/common/tool_session.h"

namespace fs = std::filesystem;

namespace {

struct JpegErrors {
    jpeg_error_mgr standard;  // first, so the library's pointer to it is a pointer to this
    std::jmp_buf recovery;
};

[[noreturn]] void jumpBack(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->recovery, 1);
}

// One row of a smooth relief with fine noise on top (so that the file is of a real picture's
// size, not of a flat one's), red, green and blue apart, row y of side from the top.
void pictureRow(int side, int y, uint32_t& noise, JSAMPLE* row) {
    for (int x = 0; x < side; ++x) {
        noise = noise * 1664525u + 1013904223u;
        const double relief =
            std::sin(x * 0.0031) * std::cos(y * 0.0047) + 0.5 * std::sin((x + 2 * y) * 0.013);
        const int value = int(128 + 80 * relief) + int(noise >> 28) - 8;
        for (int c = 0; c < 3; ++c) {
            row[3 * x + c] = JSAMPLE(std::min(255, std::max(0, value + 24 * c - 24)));
        }
    }
}

// The compression happens inside this function, which holds nothing with a destructor, so the
// jump back from the library's error skips no clean-up; the row buffer is the caller's.
bool compress(std::FILE* out, int side, uint32_t seed, std::vector<JSAMPLE>& row) {
    jpeg_compress_struct info{};
    JpegErrors errors{};
    info.err = jpeg_std_error(&errors.standard);
    errors.standard.error_exit = jumpBack;
    if (setjmp(errors.recovery)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, out);
    info.image_width = JDIMENSION(side);
    info.image_height = JDIMENSION(side);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    uint32_t noise = seed;
    JSAMPROW rows[] = {row.data()};
    while (info.next_scanline < info.image_height) {
        pictureRow(side, int(info.next_scanline), noise, row.data());
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

// Written a row at a time: the bench itself never holds the picture.
bool writePicture(const std::string& path, int side, uint32_t seed, std::string& error) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) {
        error = path + ": cannot create the picture: " + std::strerror(errno);
        return false;
    }
    std::vector<JSAMPLE> row(size_t(side) * 3);
    errno = 0;
    const bool compressed = compress(out, side, seed, row) && std::ferror(out) == 0;
    int reason = errno;
    if (std::fclose(out) != 0 && reason == 0) {
        reason = errno;
    }
    if (!compressed || reason != 0) {
        error = path + ": cannot write the picture: " +
                (reason != 0 ? std::strerror(reason) : "the JPEG library gave up");
        return false;
    }
    return true;
}

// A square of two triangles with the picture as its material's texture; the loader then looks
// for its normal-map candidates (picturedot3.bmp, ..., picturebump.jpg, the picture itself)
// beside it.
bool writeModel(const std::string& path, std::string& error) {
    File3ds file;
    Material3ds& material = file.materials.emplace_back();
    material.name = "PICTURE";
    material.diffuse = Color24{200, 200, 200};
    material.textureMap = TextureMap3ds{"picture.jpg"};
    Object3ds& square = file.objects.emplace_back();
    square.name = "square";
    square.vertices = {{-3, -3, 0}, {3, -3, 0}, {3, 3, 0}, {-3, 3, 0}};
    square.texCoords = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    square.faces = {{0, 1, 2}, {0, 2, 3}};
    square.faceMaterials = {{"PICTURE", {0, 1}}};
    return write3dsFile(file, path, error);
}

// The same file under a second name without a second copy on the disk when it can be helped.
bool linkOrCopy(const std::string& from, const std::string& to, std::string& error) {
    std::error_code failed;
    fs::create_hard_link(from, to, failed);
    if (failed) {
        failed.clear();
        fs::copy_file(from, to, failed);
    }
    if (failed) {
        error = to + ": " + failed.message();
        return false;
    }
    return true;
}

// The last line the child wrote, for the reason of a failure.
std::string lastLine(const std::string& path) {
    std::ifstream in(path);
    std::string line, last;
    while (std::getline(in, line)) {
        if (!line.empty()) {
            last = line;
        }
    }
    return last;
}

// program with arguments in a process of its own, its output into outputFile; its peak
// resident set in KiB when it ends with status 0.
bool runForPeak(const std::string& program, const std::vector<std::string>& arguments,
                const std::string& outputFile, long& peakKilobytes, std::string& error) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    const pid_t bench = getpid();
    pid_t child = fork();
    if (child < 0) {
        error = std::string("cannot start lumivale-render: ") + std::strerror(errno);
        return false;
    }
    if (child == 0) {
        // A bench that is stopped takes its measured run with it, which then removes its own
        // scratch folder; the bench's goes with whatever is in it.
        endWithParent(bench);
        const int out = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (out >= 0) {
            dup2(out, STDOUT_FILENO);
            dup2(out, STDERR_FILENO);
        }
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    while (!reapChild(child, status, true, &peakKilobytes) && errno == EINTR) {
    }
    if (child >= 0 || status != 0) {
        const std::string said = lastLine(outputFile);
        error = "lumivale-render " +
                (child < 0 ? "ended with status " + std::to_string(status)
                           : std::string("did not end normally")) +
                (said.empty() ? std::string() : ": " + said);
        return false;
    }
    return true;
}

// own/: the model with the picture, which is then its own height map; bump/: the same beside a
// second picture of the same size as its bump map.
bool writeModelFolders(const std::string& folder, const std::string& picture, int side,
                       std::string& error) {
    std::error_code failed;
    fs::create_directory(folder + "/own", failed);
    if (!failed) {
        fs::create_directory(folder + "/bump", failed);
    }
    if (failed) {
        error = folder + ": " + failed.message();
        return false;
    }
    return writePicture(folder + "/bump/picturebump.jpg", side, 54321, error) &&
           linkOrCopy(picture, folder + "/own/picture.jpg", error) &&
           linkOrCopy(picture, folder + "/bump/picture.jpg", error) &&
           writeModel(folder + "/own/model.3ds", error) &&
           writeModel(folder + "/bump/model.3ds", error);
}

struct CaseSetUp {
    const char* name;
    bool showModel;
    bool withPicture;
    std::vector<std::string> arguments;
};

}  // namespace

bool measureMemory(const MemoryRun& run, MemoryFigures& figures, const Progress& progress,
                   std::string& error) {
    figures.quick = run.quick;
    figures.decodedBytes = uint64_t(figures.side) * uint64_t(figures.side) * 3;
    const std::string data = resolveDataFolder(run.dataFolder, error);
    if (data.empty()) {
        return false;
    }
    std::error_code noPath;
    const fs::path self = fs::read_symlink("/proc/self/exe", noPath);
    const std::string render = (self.parent_path() / "lumivale-render").string();
    if (noPath || access(render.c_str(), X_OK) != 0) {
        error = "lumivale-render is not beside lumivale-bench (" + render + ")";
        return false;
    }
    // The run's own folder, removed with everything in it however the section ends.
    ScratchFolder scratch;
    if (!scratch.makeInFirstOf(temporaryFolders(), "lumivale-bench-memory", error)) {
        return false;
    }
    const std::string& folder = scratch.path();
    const std::string picture = folder + "/picture.jpg";
    const std::string side = std::to_string(figures.side);
    std::vector<CaseSetUp> setUps = {
        {"globe, the folder's own pictures", false, false, {"--view", "globe"}},
        {"globe texture", false, true, {"--view", "globe", "--globe-texture", picture}},
        {"model, the folder's own model", true, false, {}},
        {"model texture, its own height map", true, true, {"--model", folder + "/own/model.3ds"}},
        {"model texture and a bump map of its size",
         true,
         true,
         {"--model", folder + "/bump/model.3ds"}},
    };
    if (run.quick) {
        setUps.resize(2);
    }
    const int steps = int(setUps.size()) + 1;
    progress("memory: writing the " + side + " x " + side + " JPEG files", 1, steps);
    if (!writePicture(picture, figures.side, 12345, error) ||
        (!run.quick && !writeModelFolders(folder, picture, figures.side, error))) {
        return false;
    }
    int step = 1;
    for (const CaseSetUp& setUp : setUps) {
        progress(std::string("memory: ") + setUp.name, ++step, steps);
        std::vector<std::string> arguments = {"--data",  data,    "--size",
                                              "320x240", "--out", folder + "/picture.bmp"};
        arguments.insert(arguments.end(), setUp.arguments.begin(), setUp.arguments.end());
        MemoryCase measured;
        measured.name = setUp.name;
        measured.showModel = setUp.showModel;
        measured.withPicture = setUp.withPicture;
        if (!runForPeak(render, arguments, folder + "/render.txt", measured.peakKilobytes, error)) {
            error = std::string(setUp.name) + ": " + error;
            return false;
        }
        figures.cases.push_back(measured);
    }
    return true;
}
