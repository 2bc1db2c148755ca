# The browser build (configured with emcmake; ./play-web does it): the game as
# WebAssembly, its data and fonts as one preloaded package, and the page.
# The libraries come from web/deps.sh's prefix, given as CMAKE_PREFIX_PATH.
#
#   site/index.html, page.js     the page (web/)
#   site/handclinic.js, .wasm    the game
#   site/handclinic.data(.js)    data/ at /data and the fonts at /fonts
set(HC_WEB_SITE ${CMAKE_BINARY_DIR}/site)
set(HC_WEB_DIR ${CMAKE_SOURCE_DIR}/web)
find_program(HC_PYFTSUBSET pyftsubset REQUIRED)

# Debian's emscripten has the coroutine types only as std::experimental (web/compat).
# JSON errors are caught as C++ exceptions, so they stay on.
target_include_directories(hc_engine SYSTEM PUBLIC ${HC_WEB_DIR}/compat)
target_compile_options(hc_engine PUBLIC -fexceptions -Wno-deprecated-experimental-coroutine)

set_target_properties(handclinic PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${HC_WEB_SITE})
set(HC_WEB_EXPORTS _main _hc_page_message _hc_page_visibility _hc_page_query)
list(JOIN HC_WEB_EXPORTS "," HC_WEB_EXPORT_LIST)
target_link_options(handclinic PRIVATE
  -fexceptions
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  "-sEXPORTED_FUNCTIONS=[${HC_WEB_EXPORT_LIST}]"
  "-sEXPORTED_RUNTIME_METHODS=[ccall,UTF8ToString]"
  # What SDL's browser code calls in the runtime (emscripten's own SDL port would add them).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${HC_WEB_DIR}/runtime-functions.json
  --pre-js ${HC_WEB_DIR}/pre.js)
set_property(TARGET handclinic APPEND PROPERTY LINK_DEPENDS ${HC_WEB_DIR}/pre.js ${HC_WEB_DIR}/runtime-functions.json)
# Debian's emscripten runs its JavaScript optimiser in node, with Debian's node modules.
set_target_properties(handclinic PROPERTIES CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")

# Fonts cut down to the characters the game's texts use.
set(HC_WEB_FONTS ${CMAKE_BINARY_DIR}/fonts)
file(GLOB_RECURSE HC_TEXT_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h ${CMAKE_SOURCE_DIR}/content/*.py
  ${CMAKE_SOURCE_DIR}/data/*.xml)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/font-chars.txt
  COMMAND ${CMAKE_COMMAND} -E make_directory ${HC_WEB_FONTS}
  COMMAND ${Python3_EXECUTABLE} ${HC_WEB_DIR}/font_text.py ${CMAKE_BINARY_DIR}/font-chars.txt
          ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/content ${CMAKE_SOURCE_DIR}/data
  DEPENDS ${HC_WEB_DIR}/font_text.py ${HC_TEXT_SOURCES} ${HC_CONTENT_STAMP} hc_assets
  COMMENT "Collecting the characters the game shows" VERBATIM)
add_custom_command(OUTPUT ${HC_WEB_FONTS}/latin.ttf ${HC_WEB_FONTS}/cjk.otf
  COMMAND ${HC_PYFTSUBSET} ${HC_FONT_LATIN} --text-file=${CMAKE_BINARY_DIR}/font-chars.txt
          --output-file=${HC_WEB_FONTS}/latin.ttf --layout-features=* --no-hinting
  COMMAND ${HC_PYFTSUBSET} ${HC_FONT_CJK} --font-number=2 --text-file=${CMAKE_BINARY_DIR}/font-chars.txt
          --output-file=${HC_WEB_FONTS}/cjk.otf --layout-features=* --no-hinting
  DEPENDS ${CMAKE_BINARY_DIR}/font-chars.txt
  COMMENT "Cutting the fonts down to those characters" VERBATIM)

# One package for the page to download, with a progress the loading bar shows.
set(HC_PACKAGER ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py)
file(GLOB_RECURSE HC_DATA_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
add_custom_command(OUTPUT ${HC_WEB_SITE}/handclinic.data ${HC_WEB_SITE}/handclinic.data.js
  COMMAND ${CMAKE_COMMAND} -E make_directory ${HC_WEB_SITE}
  COMMAND ${Python3_EXECUTABLE} ${HC_PACKAGER} ${HC_WEB_SITE}/handclinic.data
          --preload ${CMAKE_SOURCE_DIR}/data@/data ${HC_WEB_FONTS}@/fonts
          --exclude *.md */.stamp
          --js-output=${HC_WEB_SITE}/handclinic.data.js --no-node
  DEPENDS ${HC_WEB_FONTS}/latin.ttf ${HC_WEB_FONTS}/cjk.otf ${HC_DATA_FILES}
          ${HC_SPRITE_OUTPUTS} ${HC_SOUND_STAMP} ${HC_CONTENT_STAMP} hc_assets
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  COMMENT "Packing the data folder and the fonts for the page" VERBATIM)

set(HC_WEB_PAGE_FILES index.html page.js)
set(HC_WEB_PAGE_OUTPUTS)
foreach(f ${HC_WEB_PAGE_FILES})
  add_custom_command(OUTPUT ${HC_WEB_SITE}/${f}
    COMMAND ${CMAKE_COMMAND} -E copy ${HC_WEB_DIR}/${f} ${HC_WEB_SITE}/${f}
    DEPENDS ${HC_WEB_DIR}/${f} VERBATIM)
  list(APPEND HC_WEB_PAGE_OUTPUTS ${HC_WEB_SITE}/${f})
endforeach()
add_custom_target(hc_web_site ALL DEPENDS ${HC_WEB_SITE}/handclinic.data ${HC_WEB_PAGE_OUTPUTS})
