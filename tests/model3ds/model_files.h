#pragma once
// Reading writer-made 3DS files in tests: the bytes go through the program's own reader from
// memory, with the messages it reports recorded.

#include <string>
#include <vector>

#include "model3ds/model_data.h"
#include "model3ds/writer3ds.h"
#include "platform/load_report.h"

struct ReadResult {
    bool read = false;    // what the reader returned
    bool failed = false;  // whether the report got a failure
    std::vector<ModelMaterial> materials;
    std::vector<ModelObject> objects;
    std::vector<LoadMessage> messages;  // failures and warnings in the order reported
};

// Reads bytes as the file "model.3ds" with a report of its own.
ReadResult readBytes(const std::vector<uint8_t>& bytes);
ReadResult readFile(const File3ds& file);
std::vector<uint8_t> bytesOf(const File3ds& file);

// A shell command's exit status and its standard output and error together.
struct Command {
    int status = -1;
    std::string output;
};
Command run(const std::string& command);

// A material with a name and nothing else, and a one-triangle mesh using it.
Material3ds namedMaterial(const std::string& name);
Object3ds triangle(const std::string& name, const std::string& materialName);

// Material "STONE" with every material chunk the writer knows apart from the map name placed
// directly in the material: ambient (255, 128, 0), diffuse (200, 100, 50) and specular
// (100, 200, 0), each with its gamma twin; shininess 30 at strength 50, self-illumination 100,
// transparency 10; two-sided, Phong shading; texture map STONE.JPG, bump map STONEBUMP.JPG.
Material3ds fullMaterial();
