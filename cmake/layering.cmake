# The layering of a program's folders, enforced by the build. Each library is
# built from one folder and may use only the folders named for it; qv_layer
# links it with the libraries of those folders and nothing else, and makes
# sure nothing in it reaches further, three ways:
#
# - includes: every file of the folder, of any type, has each of its
#   includes resolved to the file it names, however it is spelled
#   (cmake/checkincludes.cmake). The check runs before the folder compiles
#   and again whenever a file it read changes; a fault names the file and
#   the include.
# - links between libraries: once the folder's CMakeLists.txt is read, a
#   library that links a library it may not use, directly or through
#   another, or that links Qt while built without it, stops the configuration.
# - calls: the library's objects are linked into a small program of their own
#   with only what the library may use, so a call to a function above it
#   fails to link ("undefined reference") even when it was declared by hand.
#   The program's own files (".") are built only after every library they
#   reach has passed this check, so building the program alone
#   (--target <program>) checks the calls as building everything does. The
#   include check refuses weak symbols, which would let a call upward link
#   here as a null address.
#
#   qv_layer(<target> <folder> [NOQT] [ALLOWS <folder or file>...])
#
# <folder> is a folder of the current source folder, or "." for the program's
# own files at its top (its subfolders are layers of their own). An ALLOWS
# entry is a folder, or a single file of one ("platform/xscreen.h") where only
# that file may be used. A folder declared with qv_layer before is a library
# and gets linked; any other (the asset tables) may only be included, and what
# its files include is held to the rules of the folder that includes them.
# Declare the layers from the bottom up.

set(QV_CHECKINCLUDES ${CMAKE_CURRENT_LIST_DIR}/checkincludes.cmake)

function(qv_layer target folder)
  cmake_parse_arguments(L "NOQT" "" "ALLOWS" ${ARGN})
  set(root ${CMAKE_CURRENT_SOURCE_DIR})
  set(name "${folder}/")
  if(folder STREQUAL ".")
    set(name "the program's own files")
    set(dir ${root})
    file(GLOB files CONFIGURE_DEPENDS LIST_DIRECTORIES false ${root}/*)
    list(FILTER files EXCLUDE REGEX "/CMakeLists\\.txt$")
  else()
    set(dir ${root}/${folder})
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${dir}/*)
  endif()

  get_property(layers DIRECTORY PROPERTY QV_LAYERS)
  # The libraries of the folders it may use, and what each of those may use.
  set(libs "")
  set(reach "")
  foreach(a ${L_ALLOWS})
    get_property(lib DIRECTORY PROPERTY QV_LAYER_TARGET_${a})
    if(lib)
      get_property(below TARGET ${lib} PROPERTY QV_LAYER_REACH)
      list(APPEND libs ${lib})
      list(APPEND reach ${lib} ${below})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES reach)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "STATIC_LIBRARY")
    target_link_libraries(${target} PUBLIC ${libs})
  else()
    target_link_libraries(${target} PRIVATE ${libs})
  endif()
  set_property(DIRECTORY APPEND PROPERTY QV_LAYERS ${folder})
  set_property(DIRECTORY PROPERTY QV_LAYER_TARGET_${folder} ${target})
  set_property(DIRECTORY APPEND PROPERTY QV_LAYERED_TARGETS ${target})
  set_property(TARGET ${target} PROPERTY QV_LAYER_FOLDER ${folder})
  set_property(TARGET ${target} PROPERTY QV_LAYER_REACH ${reach})
  set_property(TARGET ${target} PROPERTY QV_LAYER_NOQT ${L_NOQT})

  # The includes.
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.layering)
  string(REPLACE ";" "," allowed "${L_ALLOWS}")
  string(REPLACE ";" "," layerlist "${layers}")
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DROOT=${root} -DFOLDER=${dir} -DALLOWED=${allowed}
            -DLAYERS=${layerlist} -DNOQT=${L_NOQT}
            "-DINCLUDES=$<JOIN:$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>,$<COMMA>>"
            -DSTAMP=${stamp} -DDEPFILE=${stamp}.d -P ${QV_CHECKINCLUDES}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${files} ${QV_CHECKINCLUDES}
    DEPFILE ${stamp}.d
    COMMENT "Checking the includes of ${name}"
    VERBATIM)
  add_custom_target(${target}_layering DEPENDS ${stamp})
  add_dependencies(${target} ${target}_layering)

  # The calls: a program of the library's objects alone, linked with what the
  # library links. The programs built of the program's own files are linked
  # whole already, so theirs need none; they wait instead for the check of
  # every library they reach, so that no program is built past a failed one.
  if(folder STREQUAL ".")
    foreach(lib ${reach})
      if(TARGET ${lib}_linkcheck)
        add_dependencies(${target} ${lib}_linkcheck)
      endif()
    endforeach()
  endif()
  if(type STREQUAL "STATIC_LIBRARY" AND NOT folder STREQUAL ".")
    if(NOT TARGET qv_linkcheck_main)
      set(main ${CMAKE_BINARY_DIR}/qv_linkcheck_main.cpp)
      file(CONFIGURE OUTPUT ${main} CONTENT "int main() { return 0; }\n")
      add_library(qv_linkcheck_main OBJECT ${main})
      set_target_properties(qv_linkcheck_main PROPERTIES AUTOMOC OFF)
    endif()
    add_executable(${target}_linkcheck $<TARGET_OBJECTS:${target}> $<TARGET_OBJECTS:qv_linkcheck_main>)
    target_link_libraries(${target}_linkcheck PRIVATE ${target})
    set_target_properties(${target}_linkcheck PROPERTIES AUTOMOC OFF
      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/linkcheck)
  endif()

  # The links, once every target of the folder is known.
  get_property(deferred DIRECTORY PROPERTY QV_LAYERING_DEFERRED)
  if(NOT deferred)
    set_property(DIRECTORY PROPERTY QV_LAYERING_DEFERRED ON)
    cmake_language(DEFER CALL qv_layer_check_links)
  endif()
endfunction()

# The targets a target links, directly or through the targets it links.
function(qv_linked_closure target out)
  set(todo ${target})
  set(seen "")
  set(items "")
  while(todo)
    list(POP_FRONT todo t)
    get_target_property(direct ${t} LINK_LIBRARIES)
    get_target_property(iface ${t} INTERFACE_LINK_LIBRARIES)
    foreach(item ${direct} ${iface})
      if(item MATCHES "NOTFOUND$")
        continue()
      endif()
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
      string(REGEX REPLACE "::@\\(.*\\)$" "" item "${item}")
      list(APPEND items ${item})
      if(TARGET ${item})
        get_target_property(aliased ${item} ALIASED_TARGET)
        if(aliased)
          set(item ${aliased})
        endif()
        list(FIND seen ${item} known)
        if(known EQUAL -1)
          list(APPEND seen ${item})
          list(APPEND todo ${item})
        endif()
      endif()
    endforeach()
  endwhile()
  list(REMOVE_DUPLICATES items)
  set(${out} ${items} PARENT_SCOPE)
endfunction()

function(qv_layer_check_links)
  get_property(targets DIRECTORY PROPERTY QV_LAYERED_TARGETS)
  set(faults "")
  foreach(t ${targets})
    get_target_property(folder ${t} QV_LAYER_FOLDER)
    get_property(reach TARGET ${t} PROPERTY QV_LAYER_REACH)
    get_target_property(noqt ${t} QV_LAYER_NOQT)
    qv_linked_closure(${t} linked)
    foreach(item ${linked})
      list(FIND targets ${item} layered)
      list(FIND reach ${item} allowed)
      if(NOT layered EQUAL -1 AND allowed EQUAL -1)
        string(APPEND faults "  ${t} (${folder}/) links ${item}, which it may not use\n")
      elseif(noqt AND item MATCHES "^Qt[0-9]*::")
        string(APPEND faults "  ${t} (${folder}/) links ${item}, but is built without Qt\n")
      endif()
    endforeach()
  endforeach()
  if(NOT faults STREQUAL "")
    message(FATAL_ERROR "A link breaks the layering:\n${faults}")
  endif()
endfunction()
