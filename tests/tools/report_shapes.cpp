/*
 * Builds JSON documents that have a report's members but hold type names where the values go, such
 * as "integer", or alternatives joined by '|' as in "number|null". A trailing '?' on a key marks a
 * member that may be absent. The bench builders parse a literal and then add shared pieces through
 * operator[]; the inspector's are one literal each. Most pass the result through withExactBytes,
 * which has to come last because it extends only the members already present. A malformed literal
 * throws from json::parse when its builder runs, not at compile time.
 */
#include "tests/tools/report_shapes.h"

namespace {

// A timing of the frames section: milliseconds, and how many runs they summarise.
nlohmann::json summary() {
    return nlohmann::json::parse(R"({"medianMs": "number", "spreadMs": "number",
        "minMs": "number", "maxMs": "number", "runs": "integer"})");
}

// Every bench shape takes its "goals" member from here, so a change alters what all seven sections
// promise.
nlohmann::json goals() {
    // A ratio of a timing that is zero is null.
    return nlohmann::json::parse(
        R"([{"name": "string", "ratio": "number|null", "limit": "number", "met": "boolean"}])");
}

// One phase's difference figures with each fix.
nlohmann::json fidelityPhase() {
    nlohmann::json phase =
        nlohmann::json::parse(R"({"view": "string", "mode": "integer", "phase": "integer"})");
    // Adds the members "none", "cube" and "both" beside view, mode and phase, each with the same
    // three figures.
    for (const char* fix : {"none", "cube", "both"}) {
        phase[fix] =
            nlohmann::json::parse(R"({"mean": "number", "max": "integer", "pixels": "integer"})");
    }
    return phase;
}

// A string that is not UTF-8 comes with its exact bytes in a member beside it (jsonText):
// each string member of shape may have a "NAMEBytes" sibling, at any depth.
nlohmann::json withExactBytes(nlohmann::json shape) {
    // Elements are replaced in place and get no sibling themselves, having no key to derive one
    // from: ["number"] comes back unchanged, while [{"name": "string"}] gains nameBytes? inside
    // its object.
    if (shape.is_array()) {
        for (nlohmann::json& element : shape) {
            element = withExactBytes(element);
        }
        return shape;
    }
    // A leaf, meaning a type name, ends the recursion; its sibling is added one level up, where
    // the key is known.
    if (!shape.is_object()) {
        return shape;
    }
    // The result is a separate object so that the loop never visits the siblings it adds. They are
    // strings too, so a second pass over a finished shape would add "fileBytesBytes?" for "file".
    nlohmann::json extended = nlohmann::json::object();
    for (const auto& member : shape.items()) {
        extended[member.key()] = withExactBytes(member.value());
        // Cuts the optional mark off before the suffix goes on: "assimpError?" gives
        // "assimpErrorBytes?". Without a '?', find returns npos and substr keeps the whole key.
        const std::string name = member.key().substr(0, member.key().find('?'));
        // is_string has to be tested first, since get<std::string> throws on an object or array.
        // Searching for "string" rather than comparing also catches "string|null", so a nullable
        // name such as normalMapFile gets its sibling.
        if (member.value().is_string() &&
            member.value().get<std::string>().find("string") != std::string::npos) {
            extended[name + "Bytes?"] = "string";
        }
    }
    return extended;
}

}  // namespace

nlohmann::json benchFramesShape() {
    nlohmann::json shape = nlohmann::json::parse(R"({
        "tool": "string", "section": "string", "renderer": "string",
        "width": "integer", "height": "integer", "frames": "integer", "warmup": "integer",
        "repeat": "integer", "quick": "boolean",
        "phases": [{"view": "string", "mode": "integer", "phase": "integer",
                    "passes": "integer", "frameOverReplay": "number|null",
                    "replayInFills": "number|null"}],
        "fill": {},
        "loads": {"jpegDecodes": [{"file": "string", "medianMs": "number"}],
                  "jpegDecodeSumMs": "number", "assimpVertices": "integer",
                  "assimpError?": "string"},
        "twin": [{"view": "string", "mode": "integer", "phase": "integer",
                  "onePass": "boolean", "fixedFrameMs": "number", "twinFrameMs": "number",
                  "twinPassMs?": "number", "floorPassMs?": "number"}]
    })");
    // The literal already holds one entry in phases, and the timings are added to that entry.
    shape["phases"][0]["frame"] = summary();
    shape["phases"][0]["replay"] = summary();
    for (const char* view : {"globe", "model"}) {
        shape["fill"][view] = summary();
    }
    // These names become keys exactly as spelled, spaces included, next to the four members of
    // loads that the literal gives because they are not timing summaries.
    for (const char* load :
         {"startup", "construction", "firstFrame", "font", "model", "globe texture", "normal map",
          "strengthStepFrame", "regeneration", "heightMapRead", "conversion", "upload",
          "heightMapDecode", "modelGeometry", "assimpImport"}) {
        shape["loads"][load] = summary();
    }
    // The literal has no "fixes"; operator[] turns the null it creates there into an object.
    shape["fixes"]["costs"] = nlohmann::json::parse(R"({
        "phases": [{"view": "string", "mode": "integer", "phase": "integer",
                    "withoutMs": "number|null", "withMs": "number|null"}],
        "normalMapBuildAveragedMs": "number|null", "normalMapBuildRenormalisedMs": "number|null",
        "differenceFrameMs": "number|null", "differenceFrameWithFiguresMs": "number|null"
    })");
    // json::array makes the one-entry list explicit, the same form as the lists written out in the
    // literals.
    shape["fixes"]["fidelity"] = nlohmann::json::array({fidelityPhase()});
    shape["goals"] = goals();
    return withExactBytes(shape);
}

nlohmann::json benchFidelityShape() {
    nlohmann::json shape = nlohmann::json::parse(
        R"({"tool": "string", "section": "string", "width": "integer", "height": "integer"})");
    // The same entry that the frames section nests under fixes.fidelity stands at the top level
    // here, so fidelityPhase serves both reports.
    shape["phases"] = nlohmann::json::array({fidelityPhase()});
    shape["goals"] = goals();
    return withExactBytes(shape);
}

nlohmann::json benchImagesShape() {
    // The timings name their extremes fastestMs and slowestMs and have no spread, so summary()
    // does not fit them.
    nlohmann::json shape = nlohmann::json::parse(R"({
        "tool": "string", "section": "string", "width": "integer", "height": "integer",
        "runs": "integer", "quick": "boolean",
        "timings": [{"name": "string", "medianMs": "number", "fastestMs": "number",
                     "slowestMs": "number", "runs": "integer"}]
    })");
    shape["goals"] = goals();
    return withExactBytes(shape);
}

nlohmann::json benchModelShape() {
    // One measured load, used both as the entry of grids and as defaultModel, so the two keep the
    // same members.
    const nlohmann::json load = nlohmann::json::parse(R"({"name": "string", "faces": "integer",
        "loadMs": "number", "medianMs": "number", "nsPerFace": "number", "loads": "integer",
        "loadFailed": "boolean"})");
    nlohmann::json shape = nlohmann::json::parse(R"({
        "tool": "string", "section": "string", "repeat": "integer", "quick": "boolean",
        "defaultModelFile": "string"
    })");
    shape["grids"] = nlohmann::json::array({load});
    shape["defaultModel"] = load;  // null when there is no default model: checked apart
    shape["goals"] = goals();
    return withExactBytes(shape);
}

nlohmann::json benchOwnShape() {
    // Shorter than summary(): these timings carry no minMs or maxMs.
    const nlohmann::json timing =
        nlohmann::json::parse(R"({"medianMs": "number", "spreadMs": "number", "runs": "integer"})");
    nlohmann::json shape = nlohmann::json::parse(R"({
        "tool": "string", "section": "string", "frames": "integer", "warmup": "integer",
        "repeat": "integer", "quick": "boolean", "loadFaces": "integer", "frameFaces": "integer",
        "objFaces": "integer"
    })");
    shape["fittedLoad"] = timing;
    shape["asReadLoad"] = timing;
    shape["assimpImport"] = timing;
    shape["objImport"] = timing;
    shape["objAssimpImport"] = timing;
    // In the nested braces, a list made up only of pairs that start with a string becomes an
    // object, so this is an array holding one object with five members.
    shape["phases"] = nlohmann::json::array({{{"mode", "integer"},
                                              {"phase", "integer"},
                                              {"fitted", timing},
                                              {"ownUnits", timing},
                                              {"untextured", timing}}});
    shape["goals"] = goals();
    // Returned without withExactBytes, so the strings of this report have no Bytes siblings.
    return shape;
}

nlohmann::json benchMemoryShape() {
    // The baseline drawings have no ratios: they are what the others are counted from.
    nlohmann::json shape = nlohmann::json::parse(R"({
        "tool": "string", "section": "string", "side": "integer", "decodedBytes": "integer",
        "quick": "boolean",
        "runs": [{"name": "string", "view": "string", "withPicture": "boolean",
                  "peakBytes": "integer", "perDecodedByte?": "number|null",
                  "aboveBaselinePerDecodedByte?": "number|null"}]
    })");
    shape["goals"] = goals();
    return shape;
}

nlohmann::json benchStartupShape() {
    // The window's moments only with --outside; the program's own when it printed them.
    nlohmann::json moments = nlohmann::json::parse(R"({"context?": "number",
        "caps?": "number", "startScreen?": "number", "scene?": "number",
        "firstFrame?": "number", "seenStartScreen?": "number", "seenFirstFrame?": "number"})");
    // Derives the keys of a single launch from those of the medians: "context?" loses its last
    // character and becomes "contextMs?". This relies on every key in moments ending in '?'; one
    // without it would lose a letter of its name.
    nlohmann::json launch;
    for (const auto& [name, type] : moments.items()) {
        launch[name.substr(0, name.size() - 1) + "Ms?"] = type;
    }
    nlohmann::json shape = nlohmann::json::parse(R"({
        "tool": "string", "section": "string", "program": "string", "display": "string",
        "privateDisplay": "boolean", "outside": "boolean", "timestamps": "boolean",
        "quick": "boolean"
    })");
    shape["medianMs"] = moments;
    shape["launches"] = nlohmann::json::array({launch});
    shape["goals"] = goals();
    return shape;
}

nlohmann::json inspectedImageShape() {
    return withExactBytes(nlohmann::json::parse(R"({"file": "string", "kind": "string",
        "components": "integer", "width": "integer", "height": "integer",
        "bgrOrder": "boolean", "bytes": "integer"})"));
}

nlohmann::json inspectedSettingsShape() {
    // The siblings reach into the lists: an entry of lines may have keyBytes and valueBytes.
    return withExactBytes(nlohmann::json::parse(R"({"file": "string", "kind": "string",
        "lines": [{"key": "string", "value": "string"}],
        "settings": {"width": "integer", "height": "integer", "colorBits": "integer",
                     "fullscreen": "boolean"},
        "currentLanguage": "string", "askFullscreen": "boolean"})"));
}

nlohmann::json inspectedModelShape() {
    // Objects, materials and messages gain siblings for their strings, nullable file names
    // included; the colour lists stay as they are.
    return withExactBytes(nlohmann::json::parse(R"({"file": "string", "kind": "string",
        "reader": "string", "formatUp": "string", "loadFailed": "boolean",
        "messages": [{"caption": "string", "text": "string"}],
        "objects": [{"name": "string", "vertexCount": "integer", "faceCount": "integer",
                     "texCoordCount": "integer", "materialIndex": "integer",
                     "hasTexture": "boolean", "hasTangents": "boolean"}],
        "materials": [{"name": "string", "textureFile": "string",
                       "ambient": ["number"], "diffuse": ["number"], "specular": ["number"],
                       "emission": ["number"], "shininess": "number",
                       "textureIndex": "integer", "bumpIndex": "integer",
                       "colourTextureFile": "string|null", "normalMapFile": "string|null",
                       "fileNormalMap": "string|null", "fileHeightMap": "string|null",
                       "normalMapSource": "string|null"}]})"));
}
