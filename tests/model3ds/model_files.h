#pragma once
// Reading writer-made 3DS files in tests: the bytes go through the program's own reader from
// memory, with the messages it reports recorded.

#include <string>
#include <vector>

#include "model3ds/model_data.h"
#include "model3ds/writer3ds.h"
#include "platform/load_report.h"
#include "tests/model3ds/full_material.h"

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
