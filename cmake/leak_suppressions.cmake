# The sanitizer builds of the programs that open a window carry LeakSanitizer's suppressions
# (cmake/lsan.supp) compiled in, so that a run without LSAN_OPTIONS reports only leaks of the
# program's own. lumivale_leak_suppressions(target) adds them to an executable.
set(LUMIVALE_LEAK_SUPPRESSIONS_FILE ${CMAKE_CURRENT_LIST_DIR}/lsan.supp)
file(READ ${LUMIVALE_LEAK_SUPPRESSIONS_FILE} LUMIVALE_LEAK_SUPPRESSIONS)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${LUMIVALE_LEAK_SUPPRESSIONS_FILE})
configure_file(${CMAKE_CURRENT_LIST_DIR}/leak_suppressions.cpp.in
               ${CMAKE_BINARY_DIR}/generated/leak_suppressions.cpp @ONLY)

function(lumivale_leak_suppressions target)
    target_sources(${target} PRIVATE ${CMAKE_BINARY_DIR}/generated/leak_suppressions.cpp)
endfunction()
