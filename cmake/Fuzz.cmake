# libFuzzer programs, one per tests/fuzz/targets/*.cpp (tools/fuzz builds them with clang).
file(GLOB fuzz_targets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/targets/*.cpp)
foreach(src ${fuzz_targets})
  get_filename_component(name ${src} NAME_WE)
  add_executable(fuzz_${name} ${src})
  target_compile_definitions(fuzz_${name} PRIVATE HL_LIBFUZZER)
  target_link_libraries(fuzz_${name} PRIVATE hl_app)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
endforeach()
