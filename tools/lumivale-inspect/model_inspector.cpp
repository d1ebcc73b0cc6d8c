// 3DS models as the program loads them: the reader's objects and materials, and the textures
// and normal maps the materials get on a headless GL context.

#include "gl/gl_caps.h"
#include "model_gl/model3ds.h"
#include "platform/headless_platform.h"
#include "tools/lumivale-inspect/inspectors.h"

namespace {

JsonDocument rgba(const Rgba& color) {
    return {jsonFigure(color[0]), jsonFigure(color[1]), jsonFigure(color[2]), jsonFigure(color[3])};
}

// The file a texture entry was loaded from, or null.
JsonDocument textureFile(const Model3ds& model, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= model.textures.size() ||
        model.textures[index].name() == 0) {
        return nullptr;
    }
    return model.textures[index].fileName;
}

void printModel(const std::string& file, const Model3ds& model, const RecordingReport& report) {
    JsonDocument messages = JsonDocument::array();
    for (const LoadMessage& message : report.messages) {
        messages.push_back({{"caption", message.caption}, {"text", message.text}});
    }
    JsonDocument objects = JsonDocument::array();
    for (const ModelObject& o : model.objects) {
        objects.push_back({{"name", o.name},
                           {"vertexCount", o.vertexCount},
                           {"faceCount", o.faceCount},
                           {"texCoordCount", o.texCoordCount},
                           {"materialIndex", o.materialIndex},
                           {"hasTexture", o.hasTexture},
                           {"hasTangents", !o.tangents.empty()}});
    }
    JsonDocument materials = JsonDocument::array();
    for (const ModelMaterial& m : model.materials) {
        materials.push_back(
            {{"name", m.name},
             {"textureFile", m.textureFile},
             {"ambient", rgba(m.ambient)},
             {"diffuse", rgba(m.diffuse)},
             {"specular", rgba(m.specular)},
             {"emission", rgba(m.emission)},
             {"shininess", jsonFigure(m.shininess)},
             {"textureIndex", m.textureIndex},
             {"bumpIndex", m.bumpIndex},
             {"colourTextureFile", textureFile(model, m.textureFile.empty() ? -1 : m.textureIndex)},
             {"normalMapFile", textureFile(model, m.bumpIndex)}});
    }
    JsonDocument json;
    json["file"] = file;
    json["kind"] = "model";
    json["loadFailed"] = report.failed();
    json["messages"] = messages;
    json["objects"] = objects;
    json["materials"] = materials;
    printJson(json);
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
