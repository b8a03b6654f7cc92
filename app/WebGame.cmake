# The game in a browser page (WebMain.cpp), the WebAssembly build's one product: the
# folder ${CMAKE_BINARY_DIR}/web with the page (index.html), the module (salon.js,
# salon.wasm), the assets' package (salon.data and its loader salon.data.js) and the
# sizes the page's progress bar counts against (salon.sizes.json). Any static file
# server serves it (scripts/serve-web.sh).
set(web_out ${CMAKE_BINARY_DIR}/web)
set(web_src ${SALON_ROOT}/platform/web)

add_executable(salon_web WebMain.cpp WebLevelBench.cpp)
target_link_libraries(salon_web PRIVATE salon_app platform_web salon_warnings)
set_target_properties(salon_web PROPERTIES OUTPUT_NAME salon RUNTIME_OUTPUT_DIRECTORY ${web_out})
# emcc optimises at link time only when told: the module's size and speed are decided there.
target_link_options(salon_web PRIVATE -O2)

# The assets as a package of their own (new art needs no new link), with the font the
# texts are set in at the path the game asks for.
set(SALON_WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf CACHE FILEPATH "The font of the web build's texts")
if(NOT EXISTS "${SALON_WEB_FONT}")
  message(FATAL_ERROR "No font at ${SALON_WEB_FONT} (Debian's fonts-dejavu-core)")
endif()
file(GLOB_RECURSE web_asset_sources CONFIGURE_DEPENDS ${SALON_ROOT}/assets/*.json ${SALON_ROOT}/assets/*.txt)
# The build's assets folder links these from the sources (scenes/CMakeLists.txt); the
# packer does not follow links into folders, so they are packed from the sources.
set(web_preload ${SALON_ASSET_DIR}@/assets)
foreach(dir scenes Prefabs animations characters)
  list(APPEND web_preload ${SALON_ROOT}/assets/${dir}@/assets/${dir})
endforeach()
add_custom_command(
  OUTPUT ${web_out}/salon.data ${web_out}/salon.data.js
  COMMAND ${CMAKE_COMMAND} -E make_directory ${web_out}
  COMMAND ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager ${web_out}/salon.data --preload ${web_preload}
          ${SALON_WEB_FONT}@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf --js-output=${web_out}/salon.data.js
          --no-node
  DEPENDS ${SALON_ASSET_DIR}/manifest.json ${web_asset_sources} game_assets monetization_data scene_data
  WORKING_DIRECTORY ${web_out}
  COMMENT "Packing the assets for the web (salon.data)"
  VERBATIM)
add_custom_command(
  OUTPUT ${web_out}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy ${web_src}/index.html ${web_out}/index.html
  DEPENDS ${web_src}/index.html
  VERBATIM)
add_custom_command(
  OUTPUT ${web_out}/salon.sizes.json
  COMMAND ${CMAKE_COMMAND} -DOUT=${web_out} -P ${web_src}/WriteSizes.cmake
  DEPENDS salon_web ${web_out}/salon.data ${web_out}/salon.data.js ${web_src}/WriteSizes.cmake
  VERBATIM)
add_custom_target(salon_web_page ALL DEPENDS ${web_out}/index.html ${web_out}/salon.data ${web_out}/salon.sizes.json)
