# Fails when a folder includes a header from a folder above its own layer, or when GL reaches a
# folder that must not draw.
#   cmake -DSOURCE_DIR=<the source tree> -P check_layers.cmake
cmake_minimum_required(VERSION 3.25)
# Layers, bottom to top; folders joined by | share a level and may include each other.
set(levels platform image|geometry gl font|camera|model3ds|model_import model_gl scene app tools)

# The folders that must not draw: plain data and math, which the tools and tests use without a
# context. They include no GL header (<GL/...>, <EGL/...>, <GLES.../...>, <KHR/...>, SDL's GL
# header), and of the project's folders only each other and platform/.
set(gl_free_folders image geometry camera model3ds model_import)
# platform/ makes the contexts: its sources may include EGL and GL (the headless swap is a
# glFinish). Its headers may not, because the folders that must not draw include them.
set(gl_free_header_folders platform)
string(REPLACE ";" "/, " gl_free_listed "${gl_free_folders}")
set(gl_header_pattern
    "^[ \t]*#[ \t]*include[ \t]*<((GL|EGL|GLES[0-9]*|KHR)/[^>]*|(SDL2/)?SDL_opengl[^>]*)>")

set(folders "")
set(level 0)
foreach(layer ${levels})
    string(REPLACE "|" ";" layer_folders "${layer}")
    foreach(folder ${layer_folders})
        set(level_of_${folder} ${level})
        list(APPEND folders ${folder})
    endforeach()
    math(EXPR level "${level} + 1")
endforeach()

set(violations "")
set(gl_violations "")
set(files_checked 0)
foreach(folder ${folders})
    file(GLOB_RECURSE sources "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
    foreach(source ${sources})
        math(EXPR files_checked "${files_checked} + 1")
        file(RELATIVE_PATH relative "${SOURCE_DIR}" "${source}")
        set(gl_free FALSE)
        if(folder IN_LIST gl_free_folders OR
           (folder IN_LIST gl_free_header_folders AND source MATCHES "\\.h$"))
            set(gl_free TRUE)
        endif()

        if(gl_free)
            file(STRINGS "${source}" gl_includes REGEX "${gl_header_pattern}")
            if(folder IN_LIST gl_free_folders)
                set(where "in ${folder}/, which must not draw")
            else()
                set(where "in a header of ${folder}/, which the folders that must not draw include")
            endif()
            foreach(include ${gl_includes})
                string(STRIP "${include}" include)
                list(APPEND gl_violations "${relative}: ${include} is a GL header ${where}")
            endforeach()
        endif()

        file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
        foreach(include ${includes})
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"/]+)/.*" "\\1" target
                   "${include}")
            if(NOT DEFINED level_of_${target})
                continue()
            endif()
            string(STRIP "${include}" include)
            if(level_of_${target} GREATER level_of_${folder})
                list(APPEND violations
                     "${relative}: ${include} reaches up from ${folder}/ to ${target}/")
            elseif(gl_free AND NOT target IN_LIST gl_free_folders AND
                   NOT target IN_LIST gl_free_header_folders)
                list(APPEND gl_violations
                     "${relative}: ${include} brings the GL of ${target}/ into ${folder}/")
            endif()
        endforeach()
    endforeach()
endforeach()

if(files_checked EQUAL 0)
    message(FATAL_ERROR "no sources found under ${SOURCE_DIR}")
endif()
set(failures "")
if(violations)
    list(LENGTH violations count)
    string(REPLACE ";" "\n  " listed "${violations}")
    string(REPLACE ";" ", " order "${levels}")
    string(APPEND failures
           "${count} include(s) run up the layers (bottom to top: ${order}):\n  ${listed}\n")
endif()
if(gl_violations)
    list(LENGTH gl_violations count)
    string(REPLACE ";" "\n  " listed "${gl_violations}")
    string(APPEND failures
           "${count} include(s) bring GL where nothing draws (${gl_free_listed}/ and the "
           "headers of platform/):\n  ${listed}\n")
endif()
if(failures)
    string(STRIP "${failures}" failures)
    message(FATAL_ERROR "${failures}")
endif()
message(STATUS "layers: ${files_checked} files, every include at its own layer or below, "
               "no GL in ${gl_free_listed}/")
