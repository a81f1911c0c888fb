# Builds the layering fixture (this folder) with the build's layering and
# fails unless the build stops at every way round it that the fixture tries.
#
#   cmake -DSOURCE=<this folder> -DBINARY=<dir> -DLAYERING=<layering.cmake>
#         -DGENERATOR=<gen> -DCOMPILER=<c++> [-DLINKUP=ON] [-DTARGET=<target>]
#         -P build.cmake
#
# Without LINKUP the includes, the weak symbols and the calls are tried, in
# a build of everything, or of TARGET alone (the program, whose build must
# check its libraries' calls too); with LINKUP, a library that links one
# above it.
file(REMOVE_RECURSE "${BINARY}")
set(configure ${CMAKE_COMMAND} -S "${SOURCE}" -B "${BINARY}" -G "${GENERATOR}"
    -DCMAKE_CXX_COMPILER=${COMPILER} -DQV_LAYERING=${LAYERING})
if(LINKUP)
  execute_process(COMMAND ${configure} -DFX_LINK_UPWARD=ON
    RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(expected
    "fx_rules \\(rules/\\) links fx_screen, which it may not use")
else()
  execute_process(COMMAND ${configure} RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(failed)
    message(FATAL_ERROR "The fixture does not configure:\n${out}")
  endif()
  # Keep going: every check that can run does, so that one build shows them all.
  set(keepgoing -k)
  if(GENERATOR MATCHES "Ninja")
    set(keepgoing -k 0)
  endif()
  set(only "")
  if(TARGET)
    set(only --target ${TARGET})
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} --build "${BINARY}" ${only} -- ${keepgoing}
    RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(TARGET)
    set(expected "undefined reference to `screenwidth\\(\\)'")
  else()
    set(expected
      "view/upward.h: #include \"screen/frmmain.h\" reaches screen/frmmain.h"
      "view/relative.h: #include \"\\.\\./screen/frmmain.h\" reaches screen/frmmain.h"
      "view/roundabout.h: #include \"view/\\.\\./screen/frmmain.h\" reaches screen/frmmain.h"
      "view/angled.h: #include <screen/frmmain.h> reaches screen/frmmain.h"
      "view/named.h: #include QV_SCREEN_HEADER names no file plainly"
      "view/inlines.inl: #include \"screen/frmmain.h\" reaches screen/frmmain.h"
      "view/tables.h: #include \"assets/tables.h\", in which #include \"\\.\\./screen/frmmain.h\" reaches screen/frmmain.h"
      "view/program.h: #include \"\\.\\./run.h\" reaches run.h"
      "rules/widget.h: #include <QWidget> \\(rules/ is built without Qt\\)"
      "run.h: #include \"tests/probe.h\" reaches tests/probe.h"
      "view/weakcall.h: __attribute__\\(\\(weak\\)\\)"
      "view/weakpragma.h: .pragma weak screendepth"
      "undefined reference to `screenwidth\\(\\)'")
  endif()
endif()
if(NOT failed)
  message(FATAL_ERROR "The fixture built, layering faults and all:\n${out}")
endif()
set(missing "")
foreach(e ${expected})
  if(NOT out MATCHES "${e}")
    string(APPEND missing "  ${e}\n")
  endif()
endforeach()
if(NOT missing STREQUAL "")
  message(FATAL_ERROR "The build did not stop at:\n${missing}Its output:\n${out}")
endif()
