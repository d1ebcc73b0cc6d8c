/*
 * Finds a shader's text by an exact, case-sensitive scan of the table.
 */
#include "scene/twin/shader_files.h"

const char* shaderFileText(const std::string& name) {
    for (size_t i = 0; i < shaderFileCount; ++i) {
        if (name == shaderFiles[i].name) {
            return shaderFiles[i].text;
        }
    }
    return nullptr;
}
