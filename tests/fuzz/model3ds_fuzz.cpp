// The 3DS reader on arbitrary bytes, followed by every post-load step that does not need GL,
// with the reader's promise checked: every face index held is below the object's vertex count.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "model3ds/reader3ds.h"
#include "platform/load_report.h"

// Damaged inputs are the rule here: their reports are recorded in silence, so that the findings
// stay readable, and counted.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RecordingReport report;
    std::FILE* stream = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (!stream) {
        return 0;
    }
    std::vector<ModelMaterial> materials;
    std::vector<ModelObject> objects;
    read3dsStream(stream, "fuzz.3ds", materials, objects, report);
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
        computeNormals(object, ModelNormals::Smooth, FaceLinks::Build);
        convertAxes(object);
        computeTangentSpace(object, ModelNormals::Smooth);
    }
    if (report.messages.size() > 2) {  // at most the version warning and one damage report
        std::abort();
    }
    return 0;
}
