# Checks the includes of one folder of a program against the folders it may
# use, and fails with the file, the line and the include that breaks the
# layering. Run as a script:
#
#   cmake -DFOLDER=<dir> -DROOT=<dir> -DALLOWED=a,b [-DNOQT=ON] -P checkincludes.cmake
#
# FOLDER is the folder whose sources are checked, ROOT the folder the include
# paths start from; an include "x/y.h" where x is a folder of ROOT must name
# one of ALLOWED (the folder itself always is). With NOQT set, no Qt header
# may be included either.
if(NOT FOLDER OR NOT ROOT)
  message(FATAL_ERROR "checkincludes: FOLDER and ROOT are needed")
endif()
get_filename_component(self "${FOLDER}" NAME)
string(REPLACE "," ";" ALLOWED "${ALLOWED}")
list(APPEND ALLOWED ${self})

file(GLOB entries LIST_DIRECTORIES true RELATIVE "${ROOT}" "${ROOT}/*")
set(folders "")
foreach(e ${entries})
  if(IS_DIRECTORY "${ROOT}/${e}")
    list(APPEND folders ${e})
  endif()
endforeach()

file(GLOB_RECURSE sources "${FOLDER}/*.cpp" "${FOLDER}/*.h")
list(SORT sources)
set(faults "")
foreach(src ${sources})
  file(STRINGS "${src}" lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${lines})
    if(line MATCHES "#[ \t]*include[ \t]*\"([^/\"]+)/[^\"]*\"")
      set(target "${CMAKE_MATCH_1}")
      list(FIND folders "${target}" isfolder)
      list(FIND ALLOWED "${target}" isallowed)
      if(NOT isfolder EQUAL -1 AND isallowed EQUAL -1)
        file(RELATIVE_PATH rel "${ROOT}" "${src}")
        string(STRIP "${line}" line)
        string(APPEND faults "  ${rel}: ${line} (${self}/ may include only: ${ALLOWED})\n")
      endif()
    elseif(NOQT AND line MATCHES "#[ \t]*include[ \t]*<(Q[A-Za-z]*[/>])")
      file(RELATIVE_PATH rel "${ROOT}" "${src}")
      string(STRIP "${line}" line)
      string(APPEND faults "  ${rel}: ${line} (${self}/ is built without Qt)\n")
    endif()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "An include breaks the layering of ${self}/:\n${faults}")
endif()
