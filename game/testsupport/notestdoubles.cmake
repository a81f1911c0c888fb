# Fails when a program holds a symbol of the test-support library: anything
# of the namespace qvtest, or one of the test doubles named in FORBIDDEN.
#
#   cmake -DPROGRAM=<file> -DNM=<nm> -DFORBIDDEN=<regex> -DLISTING=<file> -P notestdoubles.cmake
#
# The program's symbols are listed demangled; a listing without a single
# symbol of the game (a stripped program, a tool that printed nothing) fails
# too, so the check never passes by reading nothing.
foreach(v PROGRAM NM FORBIDDEN LISTING)
  if(NOT ${v})
    message(FATAL_ERROR "notestdoubles: ${v} is needed")
  endif()
endforeach()

execute_process(COMMAND ${NM} -C ${PROGRAM} OUTPUT_FILE ${LISTING} ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${NM} could not list ${PROGRAM}: ${err}")
endif()
file(STRINGS ${LISTING} ours REGEX "qv::" LIMIT_COUNT 1)
if(NOT ours)
  message(FATAL_ERROR "${PROGRAM} lists no symbol of the game; nothing was checked")
endif()

file(STRINGS ${LISTING} found REGEX "qvtest::|${FORBIDDEN}")
list(LENGTH found count)
if(count GREATER 0)
  list(SUBLIST found 0 10 shown)
  list(JOIN shown "\n  " shown)
  message(FATAL_ERROR "${PROGRAM} holds ${count} symbols of the tests' doubles, among them:\n  ${shown}")
endif()
message(STATUS "${PROGRAM} holds none of the tests' doubles")
