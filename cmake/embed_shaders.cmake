# Turns the GLSL files in SOURCES into one C++ file, OUTPUT, that holds each file's text under
# its file name. Run with cmake -P at build time, so an edited shader is rebuilt like code.
# BREAK names one file whose text is spoilt on purpose (test builds of the fallback path).

set(body "")
foreach(source ${SOURCES})
    get_filename_component(name ${source} NAME)
    file(READ ${source} text)
    if(BREAK AND name STREQUAL BREAK)
        string(APPEND text "\nthis line is not GLSL;\n")
    endif()
    string(APPEND body "    {\"${name}\", R\"glsl(${text})glsl\"},\n")
endforeach()

set(content "// Generated from the GLSL files of the source tree; edit those, not this.\n\n")
string(APPEND content "#include \"scene/twin/shader_files.h\"\n\n")
string(APPEND content "const ShaderFile shaderFiles[] = {\n${body}};\n\n")
string(APPEND content "const size_t shaderFileCount = sizeof(shaderFiles) / sizeof(shaderFiles[0]);\n")

# Rewritten only when it changes, so an unchanged set of shaders rebuilds nothing.
if(EXISTS ${OUTPUT})
    file(READ ${OUTPUT} previous)
endif()
if(NOT previous STREQUAL content)
    file(WRITE ${OUTPUT} "${content}")
endif()
