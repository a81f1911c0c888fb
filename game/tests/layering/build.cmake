# Builds the layering fixture (this folder) with the build's layering and
# fails unless the build stops at every way round it that the fixture tries.
#
#   cmake -DSOURCE=<this folder> -DBINARY=<dir> -DLAYERING=<layering.cmake>
#         -DGENERATOR=<gen> -DCOMPILER=<c++> [-DLINKUP=ON] -P build.cmake
#
# Without LINKUP the includes and the calls are tried; with it, a library
# that links one above it.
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
  execute_process(COMMAND ${CMAKE_COMMAND} --build "${BINARY}" -- ${keepgoing}
    RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE out)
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
    "undefined reference to `screenwidth\\(\\)'")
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
