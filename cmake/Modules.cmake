# hl_module(NAME DIR DEPS ...) makes a static library of every .cpp in DIR (not recursive).
# New files are picked up without editing any CMake file. In the browser build (EMSCRIPTEN) a file
# in DIR/web/ takes the place of the one of the same name in DIR (or is added when there is none):
# the platform's own parts are chosen here, not by #ifdefs in the code.
function(hl_module name dir)
  cmake_parse_arguments(M "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  foreach(ex ${M_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${dir}/${ex})
  endforeach()
  if(EMSCRIPTEN)
    file(GLOB web_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/web/*.cpp)
    foreach(web ${web_sources})
      get_filename_component(file ${web} NAME)
      if(NOT file IN_LIST M_EXCLUDE)
        list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${dir}/${file})
        list(APPEND sources ${web})
      endif()
    endforeach()
  endif()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${M_DEPS})
    # -Wno-restrict: GCC 12 warns falsely inside std::string's operator+ at -O2 (its bug 105329).
    target_compile_options(${name} PRIVATE -Wall -Wextra $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()
  # A module sees its own top folder and those of the modules it is built on (its DEPS, and
  # theirs), nothing above: a staging folder of links to those folders is its only include path
  # into the sources, so an upward #include does not compile. The order therefore comes from the
  # DEPS above; a new folder is one hl_module line.
  # The engine is one layer of that order: its modules see all of engine/.
  string(REGEX REPLACE "/.*" "" top ${dir})
  set(visible ${top})
  foreach(dep ${M_DEPS})
    get_property(dep_visible GLOBAL PROPERTY HL_MODULE_VISIBLE_${dep})
    list(APPEND visible ${dep_visible})
  endforeach()
  list(REMOVE_DUPLICATES visible)
  set(staging ${CMAKE_BINARY_DIR}/module-includes/${name})
  file(REMOVE_RECURSE ${staging})
  file(MAKE_DIRECTORY ${staging})
  foreach(d ${visible})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${d} ${staging}/${d} SYMBOLIC)
  endforeach()
  if(sources)
    target_include_directories(${name} PRIVATE ${staging})
  endif()
  set_property(GLOBAL APPEND PROPERTY HL_MODULES ${name})
  set_property(GLOBAL PROPERTY HL_MODULE_DIR_${name} ${dir})
  set_property(GLOBAL PROPERTY HL_MODULE_VISIBLE_${name} ${visible})
endfunction()

# Programs over the whole game (the executable, benchmarks, fuzz targets) see every folder.
function(hl_sees_everything target)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
endfunction()
