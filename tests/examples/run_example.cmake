# Translates the example as the README does, from the examples folder with -i, and compares the
# translation with the committed one byte for byte. The program runs without a terminal (setsid);
# anything it says on the console, its standard error, arrives here and fails the test.
#
#   cmake -D F77IFY=<program> -D EXAMPLES=<examples folder> -D WORK=<scratch folder>
#         [-D SETSID=<setsid>] [-D TO_FILE=1] -P run_example.cmake
# With TO_FILE the translation goes to an output file named on the command line, otherwise to
# standard output.

foreach(var F77IFY EXAMPLES WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "run_example.cmake: ${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(got ${WORK}/demo.f77)
set(args demo.f)
if(TO_FILE)
  list(APPEND args ${got})
endif()
list(APPEND args -i)

set(launcher)
if(SETSID)
  set(launcher ${SETSID} -w)
endif()
if(TO_FILE)
  execute_process(COMMAND ${launcher} ${F77IFY} ${args}
                  WORKING_DIRECTORY ${EXAMPLES}
                  INPUT_FILE /dev/null
                  OUTPUT_FILE ${WORK}/stdout
                  ERROR_FILE ${WORK}/console
                  RESULT_VARIABLE status)
  file(READ ${WORK}/stdout stdout)
  if(NOT stdout STREQUAL "")
    message(SEND_ERROR "f77ify printed on standard output:\n${stdout}")
  endif()
else()
  execute_process(COMMAND ${launcher} ${F77IFY} ${args}
                  WORKING_DIRECTORY ${EXAMPLES}
                  INPUT_FILE /dev/null
                  OUTPUT_FILE ${got}
                  ERROR_FILE ${WORK}/console
                  RESULT_VARIABLE status)
endif()

if(NOT status STREQUAL "0")
  message(SEND_ERROR "f77ify exited with status ${status}, expected 0")
endif()
file(READ ${WORK}/console console)
if(NOT console STREQUAL "")
  message(SEND_ERROR "f77ify reported on the console:\n${console}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${EXAMPLES}/demo.f77 ${got}
                RESULT_VARIABLE differ)
if(NOT differ STREQUAL "0")
  execute_process(COMMAND diff -u ${EXAMPLES}/demo.f77 ${got} OUTPUT_VARIABLE diff)
  message(SEND_ERROR "the translation differs from examples/demo.f77 (- committed, + now):\n${diff}")
endif()
