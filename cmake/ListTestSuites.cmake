# Writes one add_test() per GoogleTest suite of EXECUTABLE into OUTPUT (see TestSuites.cmake).
# Input: EXECUTABLE, OUTPUT, PREFIX (the CTest name is PREFIX:Suite), ENVIRONMENT ("NAME=VALUE"
# or empty), WORKING_DIRECTORY.

set(_env)
if(ENVIRONMENT)
  set(_env ${CMAKE_COMMAND} -E env "${ENVIRONMENT}")
endif()
execute_process(
  COMMAND ${_env} "${EXECUTABLE}" --gtest_list_tests
  WORKING_DIRECTORY "${WORKING_DIRECTORY}"
  OUTPUT_VARIABLE _listing
  ERROR_VARIABLE _errors
  RESULT_VARIABLE _result
  TIMEOUT 120)
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "${EXECUTABLE} could not list its tests (${_result}):\n${_errors}")
endif()

string(REPLACE ";" "\\;" _listing "${_listing}")
string(REPLACE "\n" ";" _lines "${_listing}")
set(_text "")
foreach(_line IN LISTS _lines)
  # A suite stands at the start of its line as "Name." (typed suites add "  # TypeParam = ...").
  if(_line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(_suite "${CMAKE_MATCH_1}")
    string(APPEND _text
           "add_test([==[${PREFIX}:${_suite}]==] [==[${EXECUTABLE}]==] [==[--gtest_filter=${_suite}.*]==])\n"
           "set_tests_properties([==[${PREFIX}:${_suite}]==] PROPERTIES\n"
           "  WORKING_DIRECTORY [==[${WORKING_DIRECTORY}]==]")
    if(ENVIRONMENT)
      string(APPEND _text "\n  ENVIRONMENT [==[${ENVIRONMENT}]==]")
    endif()
    string(APPEND _text ")\n")
  endif()
endforeach()
file(WRITE "${OUTPUT}" "${_text}")
