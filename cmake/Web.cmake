# The page: hoverlane.html (our shell), .js, .wasm and .data (the assets, preloaded into /assets).
set_target_properties(hoverlane PROPERTIES SUFFIX ".html")
set(web_page ${CMAKE_SOURCE_DIR}/app/web)
# The one place a parse error is caught is the JSON reader: it alone is built to catch exceptions
# (everywhere else emscripten's default leaves them out, which keeps the .wasm small).
set_property(SOURCE ${CMAKE_SOURCE_DIR}/engine/core/JsonDocument.cpp APPEND PROPERTY COMPILE_OPTIONS -fexceptions)
# The voice clips go in compressed (tools/web-voices), in place of the ones beside the assets.
set(web_voices ${CMAKE_BINARY_DIR}/web-voices)
set(voice_inputs ${CMAKE_SOURCE_DIR}/tools/web-voices)
if(TARGET voices)
  list(APPEND voice_inputs ${CMAKE_SOURCE_DIR}/assets/sounds/voices/.stamp)
endif()
add_custom_command(OUTPUT ${web_voices}/.done
  COMMAND ${CMAKE_SOURCE_DIR}/tools/web-voices ${CMAKE_SOURCE_DIR}/assets/sounds/voices ${web_voices}
  COMMAND ${CMAKE_COMMAND} -E touch ${web_voices}/.done
  DEPENDS ${voice_inputs} COMMENT "Compressing the voice clips for the page" VERBATIM)
add_custom_target(web_voices DEPENDS ${web_voices}/.done)
add_dependencies(hoverlane web_voices)

target_link_options(hoverlane PRIVATE
  "SHELL:--shell-file ${web_page}/shell.html"
  "SHELL:--pre-js ${web_page}/page.js"
  -sMINIFY_HTML=0
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  --exclude-file=*/assets/sounds/voices --exclude-file=*.stamp --exclude-file=*.lock --exclude-file=*/.done
  "SHELL:--preload-file ${web_voices}@/assets/sounds/voices"
  -fexceptions
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  -sTOTAL_STACK=1048576
  -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1
  -sEXPORTED_RUNTIME_METHODS=FS,ccall
  -sEXPORTED_FUNCTIONS=_main,_hl_web_tilt,_hl_web_storage_failed,_hl_web_command
  -lidbfs.js -lopenal
  $<$<CONFIG:Release>:-Oz>)
set_property(TARGET hoverlane APPEND PROPERTY LINK_DEPENDS ${web_page}/shell.html ${web_page}/page.js
             ${web_voices}/.done)
