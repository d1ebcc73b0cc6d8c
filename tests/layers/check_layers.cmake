# Fails when a folder includes a header from a folder above its own layer.
#   cmake -DSOURCE_DIR=<the source tree> -P check_layers.cmake
# Layers, bottom to top; folders joined by | share a level and may include each other.
set(levels platform image|geometry gl font|camera|model3ds model_gl scene app tools)

set(level 0)
foreach(layer ${levels})
    string(REPLACE "|" ";" layer_folders "${layer}")
    foreach(folder ${layer_folders})
        set(level_of_${folder} ${level})
    endforeach()
    math(EXPR level "${level} + 1")
endforeach()

set(violations "")
set(files_checked 0)
foreach(folder platform image geometry gl font camera model3ds model_gl scene app tools)
    file(GLOB_RECURSE sources "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
    foreach(source ${sources})
        math(EXPR files_checked "${files_checked} + 1")
        file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
        foreach(include ${includes})
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"/]+)/.*" "\\1" target
                   "${include}")
            if(NOT DEFINED level_of_${target})
                continue()
            endif()
            if(level_of_${target} GREATER level_of_${folder})
                file(RELATIVE_PATH relative "${SOURCE_DIR}" "${source}")
                string(STRIP "${include}" include)
                list(APPEND violations
                     "${relative}: ${include} reaches up from ${folder}/ to ${target}/")
            endif()
        endforeach()
    endforeach()
endforeach()

if(files_checked EQUAL 0)
    message(FATAL_ERROR "no sources found under ${SOURCE_DIR}")
endif()
if(violations)
    list(LENGTH violations count)
    string(REPLACE ";" "\n  " listed "${violations}")
    message(FATAL_ERROR
            "${count} include(s) run up the layers (bottom to top: platform, image|geometry, gl, "
            "font|camera|model3ds, model_gl, scene, app, tools):\n  ${listed}")
endif()
message(STATUS "layers: ${files_checked} files, every include at its own layer or below")
