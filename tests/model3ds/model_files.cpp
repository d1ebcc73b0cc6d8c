/*
 * Turns described 3DS files into bytes, reads them back and runs shell commands for tests. A
 * File3ds goes through write3ds to bytes, then through a memory stream to read3dsStream. Each read
 * has a fresh report, so messages of separate reads do not mix.
 */
#include "tests/model3ds/model_files.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>

#include "model3ds/reader3ds.h"

ReadResult readBytes(const std::vector<uint8_t>& bytes) {
    RecordingReport report;
    ReadResult result;
    std::vector<uint8_t> copy = bytes;
    copy.push_back(0);  // fmemopen needs a non-empty buffer; the size below excludes this byte
    std::FILE* stream = fmemopen(copy.data(), bytes.size(), "rb");
    EXPECT_NE(stream, nullptr);
    if (stream) {
        result.read = read3dsStream(stream, "model.3ds", result.materials, result.objects, report);
        std::fclose(stream);
    }
    result.failed = report.failed();
    result.messages = report.messages;
    return result;
}

std::vector<uint8_t> bytesOf(const File3ds& file) {
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(write3ds(file, bytes, error)) << error;
    return bytes;
}

ReadResult readFile(const File3ds& file) {
    return readBytes(bytesOf(file));
}

Command run(const std::string& command) {
    Command result;
    std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) {
        return result;
    }
    char buffer[4096];
    size_t got;
    // Reading to end of file comes before pclose, since closing early could kill a command that is
    // still writing. The counted append keeps zero bytes.
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        result.output.append(buffer, got);
    }
    const int status = pclose(pipe);
    // A command ended by a signal has no exit code and gives -1, as does a failed popen.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

Material3ds namedMaterial(const std::string& name) {
    Material3ds material;
    material.name = name;
    return material;
}

Object3ds triangle(const std::string& name, const std::string& materialName) {
    Object3ds object;
    object.name = name;
    object.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    object.faces = {{0, 1, 2}};
    object.texCoords = {{0, 0}, {1, 0}, {0, 1}};
    // An empty materialName leaves face 0 in no material group.
    if (!materialName.empty()) {
        object.faceMaterials = {{materialName, {0}}};
    }
    return object;
}
