# The WebAssembly tool chain: Debian's Emscripten, and the libraries that
# scripts/build-web.sh builds from Debian's sources into its cache (SALON_WEB_CACHE,
# default ~/.cache/salon-web). Used by the "web" preset (cmake --preset web) and by
# platform/web/probe; it includes Emscripten's own tool-chain file, so no emcmake is
# needed in front of cmake.
#
# The page runs on one thread: nothing here passes -pthread, so the module needs no
# SharedArrayBuffer and any static file server can serve it.

if(NOT SALON_WEB_CACHE)
  if(DEFINED ENV{SALON_WEB_CACHE} AND NOT "$ENV{SALON_WEB_CACHE}" STREQUAL "")
    set(SALON_WEB_CACHE "$ENV{SALON_WEB_CACHE}")
  else()
    set(SALON_WEB_CACHE "$ENV{HOME}/.cache/salon-web")
  endif()
endif()
set(SALON_WEB_CACHE "${SALON_WEB_CACHE}" CACHE PATH "Cache of the web build's libraries (scripts/build-web.sh)")
set(SALON_WEB_PREFIX "${SALON_WEB_CACHE}/prefix")
# try_compile projects read the tool chain again without the cache: pass both on.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SALON_WEB_CACHE)

if(NOT EMSCRIPTEN_ROOT_PATH)
  find_program(SALON_EM_CONFIG em-config)
  if(SALON_EM_CONFIG)
    execute_process(COMMAND ${SALON_EM_CONFIG} EMSCRIPTEN_ROOT OUTPUT_VARIABLE EMSCRIPTEN_ROOT_PATH
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  if(NOT EMSCRIPTEN_ROOT_PATH)
    set(EMSCRIPTEN_ROOT_PATH /usr/share/emscripten)
  endif()
endif()
if(NOT EXISTS "${EMSCRIPTEN_ROOT_PATH}/cmake/Modules/Platform/Emscripten.cmake")
  message(FATAL_ERROR "No Emscripten in ${EMSCRIPTEN_ROOT_PATH}: run scripts/build-web.sh (Debian's emscripten)")
endif()
include("${EMSCRIPTEN_ROOT_PATH}/cmake/Modules/Platform/Emscripten.cmake")

# The libraries and the JSON headers come from the cache alone, never from the host's
# /usr (its headers are for another C library).
# Ahead of Emscripten's own sysroot, whose SDL2 CMake files stand for its downloading
# port (-sUSE_SDL=2).
list(PREPEND CMAKE_FIND_ROOT_PATH "${SALON_WEB_PREFIX}")

# The game catches exceptions (JSON parsing, the store's and the SDKs' files). "js":
# Emscripten's JavaScript-based catching, which runs wherever WebAssembly does; "wasm":
# WebAssembly's own exceptions, about a tenth smaller and without a JavaScript call
# around every call that may throw, but only in browsers from 2021 on (Safari 15.2).
# Read at a build folder's first configure (it seeds CMAKE_CXX_FLAGS).
set(SALON_WEB_EXCEPTIONS js CACHE STRING "How the web build catches exceptions: js or wasm")
set_property(CACHE SALON_WEB_EXCEPTIONS PROPERTY STRINGS js wasm)
if(SALON_WEB_EXCEPTIONS STREQUAL "wasm")
  set(salon_eh_flag -fwasm-exceptions)
elseif(SALON_WEB_EXCEPTIONS STREQUAL "js")
  set(salon_eh_flag -fexceptions)
else()
  message(FATAL_ERROR "SALON_WEB_EXCEPTIONS is js or wasm, not ${SALON_WEB_EXCEPTIONS}")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SALON_WEB_EXCEPTIONS)
# The coroutine types come from <experimental/coroutine> (platform/engine/Compat.h), which
# this clang accepts with a warning about its removal in a later LLVM.
set(CMAKE_CXX_FLAGS_INIT "${salon_eh_flag} -Wno-deprecated-experimental-coroutine")
# SDL2's Emscripten back-ends call two of Emscripten's JavaScript helpers that only its
# own (downloading) SDL2 port asks for; web-sdl2.rsp asks for them, in a response file
# because their names start with '$', which a shell would expand.
set(CMAKE_EXE_LINKER_FLAGS_INIT "${salon_eh_flag} -sALLOW_MEMORY_GROWTH=1 @${CMAKE_CURRENT_LIST_DIR}/web-sdl2.rsp")

# emcc's JavaScript optimizer (run at link time) loads Debian's node-acorn with
# require(): a node that is not Debian's does not look in /usr/share/nodejs by itself.
find_program(SALON_NODE NAMES node nodejs)
if(SALON_NODE)
  # Asked without the NODE_PATH this configure may have been given: a later build may not.
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=NODE_PATH ${SALON_NODE} -e "require('acorn')"
                  RESULT_VARIABLE salon_acorn OUTPUT_QUIET ERROR_QUIET)
  if(NOT salon_acorn EQUAL 0 AND EXISTS /usr/share/nodejs/acorn)
    set(CMAKE_C_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
    set(CMAKE_CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
  endif()
endif()
