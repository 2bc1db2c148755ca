# Rasterise every art/**/*.svg to data/sprites/<name>.png and synthesise the
# sound set into data/Sounds/. Both are rebuilt when their sources change.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(SOX sox REQUIRED)

file(GLOB_RECURSE HC_SVG_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/art/*.svg)
set(HC_SPRITE_OUTPUTS)
foreach(svg ${HC_SVG_SOURCES})
  get_filename_component(stem ${svg} NAME_WE)
  set(png ${CMAKE_SOURCE_DIR}/data/sprites/${stem}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_SOURCE_DIR}/data/sprites
    COMMAND ${RSVG_CONVERT} -o ${png} ${svg}
    DEPENDS ${svg} VERBATIM)
  list(APPEND HC_SPRITE_OUTPUTS ${png})
endforeach()

set(HC_SOUND_SCRIPT ${CMAKE_SOURCE_DIR}/tools/make_sounds.sh)
set(HC_SOUND_STAMP ${CMAKE_SOURCE_DIR}/data/Sounds/.stamp)
if(EXISTS ${HC_SOUND_SCRIPT})
  add_custom_command(OUTPUT ${HC_SOUND_STAMP}
    COMMAND bash ${HC_SOUND_SCRIPT} ${CMAKE_SOURCE_DIR}/data/Sounds
    COMMAND ${CMAKE_COMMAND} -E touch ${HC_SOUND_STAMP}
    DEPENDS ${HC_SOUND_SCRIPT} VERBATIM)
else()
  set(HC_SOUND_STAMP)
endif()

# The play scene, the ride scene and the panel resources are written by the generators under
# content/ (edit those, never the JSON). The stamps live in the build folder so
# every build folder runs them once; unchanged files are not rewritten.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
file(GLOB_RECURSE HC_CONTENT_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*.py)
set(HC_CONTENT_STAMP ${CMAKE_BINARY_DIR}/content.stamp)
add_custom_command(OUTPUT ${HC_CONTENT_STAMP}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/content/make_game_scene.py ${CMAKE_SOURCE_DIR}/data
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/content/make_panels.py ${CMAKE_SOURCE_DIR}/data/UI
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/content/make_ride_scene.py ${CMAKE_SOURCE_DIR}/data
  COMMAND ${CMAKE_COMMAND} -E touch ${HC_CONTENT_STAMP}
  DEPENDS ${HC_CONTENT_SCRIPTS} ${HC_SPRITE_OUTPUTS} ${HC_SOUND_SCRIPT}
  COMMENT "Writing the play scene, the ride scene and the panel resources from content/" VERBATIM)
add_custom_target(hc_assets ALL DEPENDS ${HC_SPRITE_OUTPUTS} ${HC_SOUND_STAMP} ${HC_CONTENT_STAMP})
