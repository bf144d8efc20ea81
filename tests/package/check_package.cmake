# Installs the build tree into a scratch prefix, then configures a small project against the
# installed package with the Ninja and with the Makefile generator. Each build translates both
# sources and a third with line markers; a build with nothing changed translates nothing; after
# an include file is edited, exactly the source that reads it is translated again, and its
# translation holds the edit.
#
#   cmake -D BUILD=<build tree> -D PREFIX=<scratch prefix> -D WORK=<scratch folder>
#         -D PROJECT=<project folder> -D NINJA=<ninja> -D MAKE=<make> -P check_package.cmake

foreach(var BUILD PREFIX WORK PROJECT NINJA MAKE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_package.cmake: ${var} is not set")
  endif()
endforeach()
foreach(program NINJA MAKE)
  if(NOT ${program})
    message(FATAL_ERROR "check_package.cmake: ${program} is missing (.ci/run installs it)")
  endif()
endforeach()

file(REMOVE_RECURSE ${PREFIX} ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "cmake --install failed (${status}):\n${out}${err}")
endif()

# The sources translated by one build, sorted, from the build's own report of its commands.
function(build dir var)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${dir}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  if(NOT status STREQUAL "0")
    message(FATAL_ERROR "build in ${dir} failed (${status}):\n${out}${err}")
  endif()
  string(REGEX MATCHALL "Translating [^ \n]+ with f77ify" lines "${out}")
  set(names)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "Translating ([^ \n]+) with f77ify" "\\1" name "${line}")
    list(APPEND names ${name})
  endforeach()
  list(SORT names)
  set(${var} "${names}" PARENT_SCOPE)
endfunction()

function(expect what got want)
  if(NOT "${got}" STREQUAL "${want}")
    message(SEND_ERROR "${what}: got '${got}', want '${want}'")
  endif()
endfunction()

function(expect_file file want)
  file(READ ${file} got)
  expect("${file}" "${got}" "${want}")
endfunction()

foreach(generator "Ninja" "Unix Makefiles")
  string(REPLACE " " "-" tag "${generator}")
  set(src ${WORK}/${tag}/src)
  set(bin ${WORK}/${tag}/build)
  file(COPY ${PROJECT}/ DESTINATION ${src})
  set(make_arg -D CMAKE_MAKE_PROGRAM=${MAKE})
  if(generator STREQUAL "Ninja")
    set(make_arg -D CMAKE_MAKE_PROGRAM=${NINJA})
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${src} -B ${bin} -G ${generator} ${make_arg}
                          -D CMAKE_PREFIX_PATH=${PREFIX}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  if(NOT status STREQUAL "0")
    message(FATAL_ERROR "${generator}: configuring failed (${status}):\n${out}${err}")
  endif()
  expect_file(${bin}/translated.txt "${bin}/f77ify/main.f;${bin}/f77ify/sub/part.f")

  build(${bin} redone)
  expect("${generator}, first build" "${redone}" "main.f;marked.f;sub/part.f")
  # The markers name the source by the full name it was translated from.
  expect_file(${bin}/f77ify/marked.f "# 2 \"${src}/marked.f\"\n      PROGRAM MARKED\n      END\n")
  expect_file(${bin}/f77ify/main.f "      PROGRAM MAIN\n      X = 1\n      END\n")
  expect_file(${bin}/f77ify/sub/part.f
              "      SUBROUTINE PART\n      Y = 2\n      Z = 3\n      W = 4\n      END\n")

  build(${bin} redone)
  expect("${generator}, nothing changed" "${redone}" "")

  # File times may not tell apart changes within one second.
  execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 1.1)
  file(WRITE ${src}/main.inc "      x = 10\n")
  build(${bin} redone)
  expect("${generator}, main.inc edited" "${redone}" "main.f")
  expect_file(${bin}/f77ify/main.f "      PROGRAM MAIN\n      X = 10\n      END\n")

  execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 1.1)
  file(WRITE ${src}/sub/deep.inc "      z = 30\n")
  build(${bin} redone)
  expect("${generator}, sub/deep.inc edited (read through sub/part.inc)" "${redone}" "sub/part.f")
  expect_file(${bin}/f77ify/sub/part.f
              "      SUBROUTINE PART\n      Y = 2\n      Z = 30\n      W = 4\n      END\n")

  execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 1.1)
  file(WRITE ${src}/include/shared.inc "      w = 40\n")
  build(${bin} redone)
  expect("${generator}, include/shared.inc edited (found through INCLUDE_DIRS)" "${redone}"
         "sub/part.f")
  expect_file(${bin}/f77ify/sub/part.f
              "      SUBROUTINE PART\n      Y = 2\n      Z = 30\n      W = 40\n      END\n")

  # A deleted include file breaks no build rule: the source is translated again and says why.
  execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 1.1)
  file(REMOVE ${src}/sub/deep.inc)
  file(WRITE ${src}/sub/part.inc "      y = 20\n")
  build(${bin} redone)
  expect("${generator}, sub/deep.inc removed" "${redone}" "sub/part.f")
  expect_file(${bin}/f77ify/sub/part.f "      SUBROUTINE PART\n      Y = 20\n      W = 40\n      END\n")
endforeach()
