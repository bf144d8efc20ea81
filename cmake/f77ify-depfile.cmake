# Rewrites the dependency rule that f77ify -d wrote in the folder DIR so that every name in it is
# a full one: the generators read the names of a custom command's rule from the build folder.
#
#   cmake -D DIR=<folder f77ify ran in> -D FROM=<its rule> -D TO=<rule to write>
#         -P f77ify-depfile.cmake
#
# f77ify writes "TARGET: INPUT \", then one " NAME \" line per file read through an include (the
# last without the backslash), then "NAME:" for each; names are escaped for make.

foreach(var DIR FROM TO)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "f77ify-depfile.cmake: ${var} is not set")
  endif()
endforeach()

# DIR as make reads it.
string(REPLACE "\\" "\\\\" prefix "${DIR}")
string(REPLACE " " "\\ " prefix "${prefix}")
string(REPLACE "#" "\\#" prefix "${prefix}")
string(REPLACE "$" "$$" prefix "${prefix}")

# An escaped NAME, made full by the folder when it is not.
function(full name var)
  if(name MATCHES "^/" OR name STREQUAL "")
    set(${var} "${name}" PARENT_SCOPE)
  else()
    set(${var} "${prefix}/${name}" PARENT_SCOPE)
  endif()
endfunction()

# Read as one text: a line that ends in a backslash would escape the list separator after it,
# and a semicolon in a name would split it.
file(READ "${FROM}" content)
string(REPLACE ";" "@SEMICOLON@" content "${content}")
string(REPLACE " \\\n" "@CONTINUED@\n" content "${content}")
string(REGEX REPLACE "\n$" "" content "${content}")
string(REPLACE "\n" ";" lines "${content}")

set(text "")
set(first TRUE)
foreach(line IN LISTS lines)
  set(cont "")
  if(line MATCHES "^(.*)@CONTINUED@$")
    set(line "${CMAKE_MATCH_1}")
    set(cont " \\")
  endif()
  if(first)
    # "TARGET: INPUT" or "TARGET:".
    string(FIND "${line}" ": " colon)
    if(colon EQUAL -1)
      string(REGEX REPLACE ":$" "" target "${line}")
      set(input "")
    else()
      string(SUBSTRING "${line}" 0 ${colon} target)
      math(EXPR from "${colon} + 2")
      string(SUBSTRING "${line}" ${from} -1 input)
    endif()
    full("${target}" target)
    set(out "${target}:")
    if(NOT input STREQUAL "")
      full("${input}" input)
      string(APPEND out " ${input}")
    endif()
    set(first FALSE)
  elseif(line MATCHES "^ (.+)$")
    full("${CMAKE_MATCH_1}" name)
    set(out " ${name}")
  elseif(line MATCHES "^(.+):$")
    full("${CMAKE_MATCH_1}" name)
    set(out "${name}:")
  else()
    message(FATAL_ERROR "f77ify-depfile.cmake: ${FROM}: a line that f77ify does not write: ${line}")
  endif()
  string(APPEND text "${out}${cont}\n")
endforeach()
string(REPLACE "@SEMICOLON@" ";" text "${text}")
file(WRITE "${TO}" "${text}")
