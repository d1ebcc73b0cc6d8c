// The 3DS reader on arbitrary bytes, followed by every post-load step that does not need GL,
// with the reader's promise checked: every face index held is below the object's vertex count.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "app/shell_state.h"
#include "model3ds/reader3ds.h"
#include "platform/headless_platform.h"

// Damaged inputs are the rule here, and each one's message box also goes to the standard error
// stream: send that stream (the C one, not descriptor 2, where the sanitizers and libFuzzer
// report) to /dev/null so that the findings stay readable.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (std::FILE* sink = std::fopen("/dev/null", "w")) {
        stderr = sink;
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static HeadlessPlatform* headless = [] {
        auto* created = new HeadlessPlatform;
        setPlatform(created);
        return created;
    }();
    headless->messages.clear();
    std::FILE* stream = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (!stream) {
        return 0;
    }
    std::vector<ModelMaterial> materials;
    std::vector<ModelObject> objects;
    read3dsStream(stream, "fuzz.3ds", materials, objects);
    std::fclose(stream);
    for (ModelObject& object : objects) {
        if (object.vertices.size() != size_t(object.vertexCount) ||
            object.faces.size() != size_t(object.faceCount) ||
            object.texCoords.size() != size_t(object.texCoordCount)) {
            std::abort();
        }
        for (const ModelFace& face : object.faces) {
            for (uint16_t corner : face) {
                if (corner >= object.vertexCount) {
                    std::abort();
                }
            }
        }
        computeFaceLinks(object);
        computeNormals(object, false, true);
        convertAxes(object);
        computeTangentSpace(object, false);
    }
    if (headless->messages.size() > 2) {  // at most the version warning and one damage report
        std::abort();
    }
    loadFailed = false;
    return 0;
}
