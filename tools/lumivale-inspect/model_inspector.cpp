// 3DS models as the program loads them: the reader's objects and materials, and the textures
// and normal maps the materials get on a headless GL context.

#include <cstdio>

#include "gl/gl_caps.h"
#include "model_gl/model3ds.h"
#include "platform/headless_platform.h"
#include "tools/lumivale-inspect/inspectors.h"

namespace {

std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

std::string rgba(const Rgba& color) {
    return "[" + number(color[0]) + ", " + number(color[1]) + ", " + number(color[2]) + ", " +
           number(color[3]) + "]";
}

// The file a texture entry was loaded from, or null.
std::string textureFile(const Model3ds& model, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= model.textures.size() ||
        model.textures[index].name() == 0) {
        return "null";
    }
    return jsonString(model.textures[index].fileName);
}

void printModel(const std::string& file, const Model3ds& model, const RecordingReport& report) {
    const std::vector<LoadMessage>& messages = report.messages;
    std::printf("{\n  \"file\": %s,\n  \"kind\": \"model\",\n  \"loadFailed\": %s,\n",
                jsonString(file).c_str(), report.failed() ? "true" : "false");
    std::printf("  \"messages\": [");
    for (size_t i = 0; i < messages.size(); ++i) {
        std::printf("%s\n    {\"caption\": %s, \"text\": %s}", i ? "," : "",
                    jsonString(messages[i].caption).c_str(), jsonString(messages[i].text).c_str());
    }
    std::printf("%s],\n  \"objects\": [", messages.empty() ? "" : "\n  ");
    for (size_t i = 0; i < model.objects.size(); ++i) {
        const ModelObject& o = model.objects[i];
        std::printf(
            "%s\n    {\"name\": %s, \"vertexCount\": %d, \"faceCount\": %d, "
            "\"texCoordCount\": %d, \"materialIndex\": %d, \"hasTexture\": %s, "
            "\"hasTangents\": %s}",
            i ? "," : "", jsonString(o.name).c_str(), o.vertexCount, o.faceCount, o.texCoordCount,
            o.materialIndex, o.hasTexture ? "true" : "false",
            o.tangents.empty() ? "false" : "true");
    }
    std::printf("%s],\n  \"materials\": [", model.objects.empty() ? "" : "\n  ");
    for (size_t i = 0; i < model.materials.size(); ++i) {
        const ModelMaterial& m = model.materials[i];
        std::printf(
            "%s\n    {\"name\": %s, \"textureFile\": %s, \"ambient\": %s, \"diffuse\": %s, "
            "\"specular\": %s, \"emission\": %s, \"shininess\": %s, \"textureIndex\": %d, "
            "\"bumpIndex\": %d, \"colourTextureFile\": %s, \"normalMapFile\": %s}",
            i ? "," : "", jsonString(m.name).c_str(), jsonString(m.textureFile).c_str(),
            rgba(m.ambient).c_str(), rgba(m.diffuse).c_str(), rgba(m.specular).c_str(),
            rgba(m.emission).c_str(), number(m.shininess).c_str(), m.textureIndex, m.bumpIndex,
            textureFile(model, m.textureFile.empty() ? -1 : m.textureIndex).c_str(),
            textureFile(model, m.bumpIndex).c_str());
    }
    std::printf("%s]\n}\n", model.materials.empty() ? "" : "\n  ");
}

}  // namespace

bool isModelFile(const std::string& file) {
    return lowerExtension(file) == "3ds";
}

// Loaded as the scene loads its model (mipmapped textures, smooth normals, bump maps). A file
// that cannot be read, or whose load fails, still prints what was made of it, then exits 1.
int inspectModel(const InspectOptions& options) {
    HeadlessPlatform headless;
    GlCaps caps;
    if (!headless.openContext(16, 16) || !queryGlCaps(headless, caps)) {
        return inspectError(options.file,
                            "no OpenGL context for the textures (" + headless.lastError + ")");
    }
    int status = 0;
    {
        RecordingReport report(RecordingReport::Echo::StandardError);
        const Model3ds model(options.file, ModelOptions{}, caps, report);
        printModel(options.file, model, report);
        if (report.failed()) {
            status = inspectError(options.file, "the model does not load as the demo needs it");
        }
    }
    headless.closeContext();
    return status;
}
