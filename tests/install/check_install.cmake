# Installs the build tree into a scratch prefix, as a user would, then checks what landed there:
# the installed program translates the example and tells its version, and the installed manual
# page renders without a warning and is found by man.
#
#   cmake -D BUILD=<build tree> -D PREFIX=<scratch prefix> -D EXAMPLES=<examples folder>
#         -D RUN_EXAMPLE=<run_example.cmake> -D VERSION=<project version> -D GROFF=<groff>
#         -D MAN=<man> [-D SETSID=<setsid>] -P check_install.cmake

foreach(var BUILD PREFIX EXAMPLES RUN_EXAMPLE VERSION GROFF MAN)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_install.cmake: ${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "cmake --install failed (${status}):\n${out}${err}")
endif()

set(program ${PREFIX}/bin/f77ify)
set(page ${PREFIX}/share/man/man1/f77ify.1)
foreach(file ${program} ${page})
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

# The installed program, on the example, exactly as the uninstalled one is checked.
set(setsid_arg)
if(SETSID)
  set(setsid_arg -D SETSID=${SETSID})
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -D F77IFY=${program} -D EXAMPLES=${EXAMPLES}
                        -D WORK=${PREFIX}-example ${setsid_arg} -P ${RUN_EXAMPLE}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status STREQUAL "0")
  message(SEND_ERROR "the installed program does not translate the example:\n${out}${err}")
endif()

execute_process(COMMAND ${program} --version
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status STREQUAL "0" OR NOT out STREQUAL "f77ify ${VERSION}\n" OR NOT err STREQUAL "")
  message(SEND_ERROR "installed f77ify --version: status ${status}, printed '${out}${err}'")
endif()

# Every warning groff can give, none given.
execute_process(COMMAND ${GROFF} -ww -man -z ${page}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status STREQUAL "0" OR NOT "${out}${err}" STREQUAL "")
  message(SEND_ERROR "groff -ww -man -z ${page} (status ${status}):\n${out}${err}")
endif()

# man finds the page by name under the prefix's manual tree.
execute_process(COMMAND ${MAN} -M ${PREFIX}/share/man -w f77ify
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
string(STRIP "${out}" out)
if(NOT status STREQUAL "0" OR NOT out STREQUAL page)
  message(SEND_ERROR "man -M ${PREFIX}/share/man -w f77ify gives '${out}${err}', not ${page}")
endif()
