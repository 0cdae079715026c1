# One CTest test per GoogleTest suite of a test executable.
#
# Every test process of the widget tests pays about 0.3 s to start (the sanitizers, Qt's
# libraries, the application object), so a CTest test per test case spent more time starting
# processes than testing. A suite is one process; its cases run in it one after another, and a
# failure names the case in the output.
#
# After the executable is built, its suites are listed (--gtest_list_tests) into a file CTest
# reads when it runs.

set(LITHORA_LIST_SUITES_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/ListTestSuites.cmake")

# lithora_add_test_suites(TARGET [ENVIRONMENT "NAME=VALUE"])
function(lithora_add_test_suites target)
  cmake_parse_arguments(ARG "" "ENVIRONMENT" "" ${ARGN})
  set(_suites "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  set(_include "${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake")
  string(REGEX REPLACE "^test_" "" _prefix "${target}")
  add_custom_command(
    TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} "-DEXECUTABLE=$<TARGET_FILE:${target}>" "-DOUTPUT=${_suites}"
            "-DPREFIX=${_prefix}" "-DENVIRONMENT=${ARG_ENVIRONMENT}"
            "-DWORKING_DIRECTORY=${CMAKE_CURRENT_BINARY_DIR}" -P "${LITHORA_LIST_SUITES_SCRIPT}"
    BYPRODUCTS "${_suites}"
    VERBATIM)
  file(WRITE "${_include}"
       "if(EXISTS \"${_suites}\")\n"
       "  include(\"${_suites}\")\n"
       "else()\n"
       "  add_test(${target}_not_built ${target}_not_built)\n"
       "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${_include}")
endfunction()
