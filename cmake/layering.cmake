# The layering of a program's folders, checked at every build: a library
# built from one folder may include only the folders below it. The check runs
# before the library's sources compile and again whenever one of them
# changes; an include that breaks the layering fails the build.
#
#   qv_layer(<library> <folder> [NOQT] ALLOWS <folder>...)
function(qv_layer lib folder)
  cmake_parse_arguments(L "NOQT" "" "ALLOWS" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${lib}.layering)
  string(REPLACE ";" "," allowed "${L_ALLOWS}")
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${dir} -DROOT=${CMAKE_CURRENT_SOURCE_DIR}
            -DALLOWED=${allowed} -DNOQT=${L_NOQT} -P ${PROJECT_SOURCE_DIR}/cmake/checkincludes.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${sources} ${PROJECT_SOURCE_DIR}/cmake/checkincludes.cmake
    COMMENT "Checking the includes of ${folder}/"
    VERBATIM)
  add_custom_target(${lib}_layering DEPENDS ${stamp})
  add_dependencies(${lib} ${lib}_layering)
endfunction()
