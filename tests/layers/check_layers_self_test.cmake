# Runs the layer check on tests/layers/planted, a tree that breaks each of its rules and keeps to
# each once, and fails unless the check fails with exactly the planted breaks.
#   cmake -DCHECK=<check_layers.cmake> -DPLANTED=<the planted tree> -P check_layers_self_test.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PLANTED} -P ${CHECK}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0)
    message(FATAL_ERROR "the check passed a tree that breaks the layers:\n${output}")
endif()

set(expected
    "1 include(s) run up the layers"
    "geometry/caps_user.cpp: #include \"gl/caps.h\" reaches up from geometry/ to gl/"
    "5 include(s) bring GL where nothing draws"
    "platform/records.h: #include <EGL/egl.h> is a GL header in a header of platform/"
    "image/picture.h: #  include <GLES2/gl2.h> is a GL header in image/, which must not draw"
    "geometry/mesh.h: #include <GL/gl.h> is a GL header in geometry/, which must not draw"
    "camera/view.h: #include \"gl/caps.h\" brings the GL of gl/ into camera/"
    "model3ds/reader.cpp: #include \"font/font.h\" brings the GL of font/ into model3ds/")
# What the planted tree does within the rules: the context code of platform/, GL in the
# folders that draw, and the folders that must not draw including each other and platform/.
set(allowed
    "platform/context.cpp" "gl/caps.h:" "font/font.h:" "scene/scene.cpp"
    "geometry/mesh.h: #include \"image" "geometry/mesh.h: #include \"platform"
    "camera/view.h: #include \"geometry")

set(problems "")
foreach(line ${expected})
    string(FIND "${output}" "${line}" at)
    if(at EQUAL -1)
        string(APPEND problems "\n  not reported: ${line}")
    endif()
endforeach()
foreach(line ${allowed})
    string(FIND "${output}" "${line}" at)
    if(NOT at EQUAL -1)
        string(APPEND problems "\n  reported although allowed: ${line}")
    endif()
endforeach()
if(problems)
    message(FATAL_ERROR "the layer check's report on the planted tree is wrong:${problems}\n"
                        "Its report:\n${output}")
endif()
message(STATUS "the layer check reports every planted break and nothing else")
