# The fuzz flavour (tools/build.sh fuzz, clang): libFuzzer targets for what outside hands
# the game, and a regression run of each over its seed corpus as a test.
set(FUZZ_TARGETS)
function(echopet_fuzz_target name)
  add_executable(fuzz_${name} ${CMAKE_SOURCE_DIR}/fuzz/${name}_fuzz.cpp ${ARGN})
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  add_test(NAME fuzz.regression.${name}
    COMMAND fuzz_${name} -runs=0 ${CMAKE_SOURCE_DIR}/fuzz/corpus/${name})
  set_tests_properties(fuzz.regression.${name} PROPERTIES
    ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/fuzz/lsan.supp")
  set(FUZZ_TARGETS ${FUZZ_TARGETS} fuzz_${name} PARENT_SCOPE)
endfunction()

echopet_fuzz_target(scenario ${CMAKE_SOURCE_DIR}/src/app/scenario_syntax.cpp)
target_link_libraries(fuzz_scenario PRIVATE echopet_platform_core)
echopet_fuzz_target(config)
target_link_libraries(fuzz_config PRIVATE echopet_platform_core)
echopet_fuzz_target(sound_file)
target_link_libraries(fuzz_sound_file PRIVATE echopet_platform_audio)
echopet_fuzz_target(prefs_store)
target_link_libraries(fuzz_prefs_store PRIVATE echopet_platform_core)
add_custom_target(fuzz DEPENDS ${FUZZ_TARGETS})
