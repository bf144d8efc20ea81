# Configures the source tree as if GoogleTest were not installed: the configuration must succeed
# with a notice, leave the tests out, and build the program.
#
#   cmake -D SOURCE=<source tree> -D WORK=<scratch build folder> -P check_no_googletest.cmake

foreach(var SOURCE WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_no_googletest.cmake: ${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK} -D CMAKE_DISABLE_FIND_PACKAGE_GTest=ON
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "configuring without GoogleTest failed (${status}):\n${out}${err}")
endif()
string(FIND "${out}${err}" "GoogleTest not found: building f77ify without its tests" at)
if(at EQUAL -1)
  message(SEND_ERROR "no notice that the tests are off:\n${out}${err}")
endif()
if(EXISTS ${WORK}/tests)
  message(SEND_ERROR "the tests were configured without GoogleTest")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK} -j 2
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status STREQUAL "0" OR NOT EXISTS ${WORK}/f77ify)
  message(FATAL_ERROR "building the program alone failed (${status}):\n${out}${err}")
endif()
