# One test binary per module: tests/<module dir>/*.cpp, linked with that module only, so a module's
# tests build without the rest of the game.
find_package(GTest REQUIRED)
include(GoogleTest)
get_property(modules GLOBAL PROPERTY HL_MODULES)
file(GLOB support CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
add_library(test_support STATIC ${support})
target_link_libraries(test_support PUBLIC engine_core GTest::gtest GTest::gmock)
target_include_directories(test_support PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_definitions(test_support PUBLIC HL_TEST_ASSET_DIR="${CMAKE_SOURCE_DIR}/assets"
                                               HL_TEST_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
foreach(m ${modules})
  get_property(dir GLOBAL PROPERTY HL_MODULE_DIR_${m})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
  if(tests)
    add_executable(test_${m} ${tests})
    target_link_libraries(test_${m} PRIVATE ${m} test_support GTest::gtest_main)
    target_compile_options(test_${m} PRIVATE -Wall -Wextra)
    gtest_discover_tests(test_${m} DISCOVERY_TIMEOUT 120 PROPERTIES TIMEOUT 300)
  endif()
endforeach()
# The whole game as --headless runs it, shared with the benchmarks, for the full-load allocation test.
if(TARGET test_game_assembly)
  target_sources(test_game_assembly PRIVATE ${CMAKE_SOURCE_DIR}/bench/HeadlessGame.cpp)
endif()
# Whole-binary checks: the game driven from outside with --headless --script --dump.
file(GLOB e2e CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/*.cpp)
if(e2e)
  add_executable(test_e2e ${e2e})
  target_link_libraries(test_e2e PRIVATE test_support GTest::gtest_main nlohmann_json::nlohmann_json)
  target_compile_definitions(test_e2e PRIVATE HL_BINARY="$<TARGET_FILE:hoverlane>")
  add_dependencies(test_e2e hoverlane)
  gtest_discover_tests(test_e2e DISCOVERY_TIMEOUT 120 PROPERTIES TIMEOUT 600)
endif()
# Every fuzz target over its seed corpus (tests/fuzz/corpus/<target>/), without libFuzzer.
file(GLOB fuzz_targets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/targets/*.cpp)
add_executable(test_fuzz_corpus ${CMAKE_SOURCE_DIR}/tests/fuzz/CorpusTest.cpp ${fuzz_targets})
target_link_libraries(test_fuzz_corpus PRIVATE hl_app test_support GTest::gtest_main)
gtest_discover_tests(test_fuzz_corpus DISCOVERY_TIMEOUT 120 PROPERTIES TIMEOUT 300)
# Five simulated minutes of play under the sanitizers are an end-to-end test: tests/e2e/SoakToolTest.cpp.
# The browser build (tools/web) in headless Chromium: skipped (77) when Chromium or the page is missing.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_FOUND)
  add_test(NAME WebPage COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/web/web_e2e.py
           --page-dir ${CMAKE_SOURCE_DIR}/build/web --native $<TARGET_FILE:hoverlane>)
  set_tests_properties(WebPage PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
endif()
