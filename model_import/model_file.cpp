/*
 * Picks one of two readers by the name's ending; the up axis follows from the same test, so the
 * two agree.
 */
#include "model_import/model_file.h"

#include <assimp/Importer.hpp>

#include "model3ds/reader3ds.h"
#include "model_import/assimp_import.h"
#include "model_import/file_ending.h"

bool readsAs3ds(const std::string& path) {
    return lowerEnding(path) == "3ds";
}

bool isModelFileName(const std::string& path) {
    const std::string ending = lowerEnding(path);
    // For "3ds" no importer is built.
    return !ending.empty() && (ending == "3ds" || Assimp::Importer().IsExtensionSupported(ending));
}

UpAxis formatUpAxis(const std::string& path) {
    return readsAs3ds(path) ? UpAxis::Z : UpAxis::Y;
}

bool readModelFile(const std::string& path, ModelFile& file, LoadReport& report) {
    file = ModelFile();
    // Set after the reset, which puts up back to Z; importModelFile leaves it alone.
    file.up = formatUpAxis(path);
    if (readsAs3ds(path)) {
        return read3dsFile(path, file.materials, file.objects, report);
    }
    return importModelFile(path, file, report);
}
