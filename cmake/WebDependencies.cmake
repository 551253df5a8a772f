# The libraries of the browser build: SDL2, Bullet, kissfft and Dear ImGui compiled by tools/web
# into HL_WEB_DEPS (build/web-deps/prefix); OpenAL and WebGL2 are emscripten's own; the
# header-only libraries come from Debian's packages, seen through a folder of their own so that no
# host header but theirs is on the include path. Plain INTERFACE libraries, not IMPORTED ones:
# those pass -isystem, and emscripten's SDL 1 headers would then win over SDL2's.
set(HL_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "The web build's libraries (tools/web)")
if(NOT EXISTS "${HL_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "No web libraries in ${HL_WEB_DEPS}: run tools/web, which builds them once")
endif()

set(host_headers "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY ${host_headers})
foreach(lib glm nlohmann stb)
  if(NOT EXISTS /usr/include/${lib})
    message(FATAL_ERROR "/usr/include/${lib} is missing: tools/deps.sh installs it")
  endif()
  file(CREATE_LINK /usr/include/${lib} ${host_headers}/${lib} SYMBOLIC)
endforeach()

# emscripten's libc++ has coroutines only as the TS (engine/core/Coroutine.h); clang says so each time.
add_compile_options(-Wno-deprecated-experimental-coroutine)

add_library(hl_web_headers INTERFACE)
target_include_directories(hl_web_headers INTERFACE ${host_headers})
add_library(glm::glm ALIAS hl_web_headers)
add_library(nlohmann_json::nlohmann_json ALIAS hl_web_headers)

add_library(hl_web_sdl2 INTERFACE)
target_include_directories(hl_web_sdl2 INTERFACE ${HL_WEB_DEPS}/include)
target_link_libraries(hl_web_sdl2 INTERFACE ${HL_WEB_DEPS}/lib/libSDL2.a)
add_library(SDL2::SDL2 ALIAS hl_web_sdl2)

# No libcurl or OpenSSL in a page: the browser's fetch speaks HTTPS and checks the certificates.
add_library(hl_web_fetch INTERFACE)
target_link_options(hl_web_fetch INTERFACE -sFETCH=1)
add_library(CURL::libcurl ALIAS hl_web_fetch)
add_library(hl_web_nothing INTERFACE)
add_library(OpenSSL::SSL ALIAS hl_web_nothing)
add_library(OpenSSL::Crypto ALIAS hl_web_nothing)

add_library(hl_web_bullet INTERFACE)
target_include_directories(hl_web_bullet INTERFACE ${HL_WEB_DEPS}/include/bullet)
target_link_libraries(hl_web_bullet INTERFACE ${HL_WEB_DEPS}/lib/libBulletDynamics.a
                      ${HL_WEB_DEPS}/lib/libBulletCollision.a ${HL_WEB_DEPS}/lib/libLinearMath.a)
add_library(hl::bullet ALIAS hl_web_bullet)

add_library(hl_web_openal INTERFACE)
target_link_libraries(hl_web_openal INTERFACE openal)
add_library(hl::openal ALIAS hl_web_openal)

add_library(hl_web_kissfft INTERFACE)
target_include_directories(hl_web_kissfft INTERFACE ${HL_WEB_DEPS}/include)
target_link_libraries(hl_web_kissfft INTERFACE ${HL_WEB_DEPS}/lib/libkissfft-float.a)
target_compile_definitions(hl_web_kissfft INTERFACE kiss_fft_scalar=float)
add_library(kissfft::kissfft ALIAS hl_web_kissfft)

# Debian's stb is headers plus a shared library of the implementations; here the one the game
# does not compile itself (engine/ui has the font's) is compiled in.
set(stb_impl "${CMAKE_BINARY_DIR}/stb_impl.c")
file(WRITE ${stb_impl} "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb/stb_image_write.h>\n")
add_library(hl_web_stb STATIC ${stb_impl})
target_include_directories(hl_web_stb PUBLIC ${host_headers})
add_library(hl::stb ALIAS hl_web_stb)

# WebGL2 through GLES 3.0; the shaders take their "#version 300 es" header from HL_GLES.
add_library(hl_web_gl INTERFACE)
target_compile_definitions(hl_web_gl INTERFACE HL_GLES=1)
target_link_options(hl_web_gl INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
add_library(hl::gl ALIAS hl_web_gl)

add_library(hl_web_imgui INTERFACE)
target_include_directories(hl_web_imgui INTERFACE ${HL_WEB_DEPS}/include/imgui)
target_link_libraries(hl_web_imgui INTERFACE ${HL_WEB_DEPS}/lib/libimgui.a hl_web_sdl2)
add_library(hl::imgui ALIAS hl_web_imgui)
