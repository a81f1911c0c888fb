# Fuzz targets for the readers of outside input.
#
# Each target is one source file that defines LLVMFuzzerTestOneInput. With
# QV_FUZZ (clang only) it becomes <name>_fuzz, a libFuzzer program written to
# build/.../fuzz and run by `make fuzz`. With QV_TESTS the same source is
# linked to a plain replay entry point as <name>_regress, and ctest feeds it
# every input kept in <program>/fuzz/regressions/<name>/: inputs that once
# failed stay failing loudly, without clang.

set(QV_FUZZ_REPLAY_MAIN ${CMAKE_CURRENT_LIST_DIR}/../fuzz/replay.cpp)

function(qv_fuzz_target name source)
  set(libs ${ARGN})
  if(QV_FUZZ)
    add_executable(${name}_fuzz ${source})
    target_link_libraries(${name}_fuzz PRIVATE ${libs})
    target_link_options(${name}_fuzz PRIVATE -fsanitize=fuzzer)
    set_target_properties(${name}_fuzz PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    add_dependencies(qv_fuzz_all ${name}_fuzz)
  endif()
  if(QV_TESTS)
    add_executable(${name}_regress ${source} ${QV_FUZZ_REPLAY_MAIN})
    target_link_libraries(${name}_regress PRIVATE ${libs})
    # The seeds are replayed too: every valid input goes through the same checks.
    set(inputs)
    foreach(kind regressions seeds)
      if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${kind}/${name})
        list(APPEND inputs ${CMAKE_CURRENT_SOURCE_DIR}/${kind}/${name})
      endif()
    endforeach()
    add_test(NAME fuzz_regressions.${name} COMMAND ${name}_regress ${inputs})
    set_tests_properties(fuzz_regressions.${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
endfunction()
