# The page: Roomwise built with Debian's emcc to run in a web browser, behind its own
# back-end (platform/backends/web_*.cpp and web/). The web preset configures the project
# with Emscripten's toolchain and the top-level CMakeLists.txt hands over to this file;
# `bash .ci/web` builds the page and serves it. The build folder then holds the page,
# roomwise.html, with its script roomwise.js and roomwise.wasm.

# The core as the page needs it: no window (sdl_*.cpp but the key map), no cairo (the
# command line with its export formats and info, the kept page's PDF and SVG), no print
# system (platform/print_system/, whose model is not offered: ROOMWISE_NO_PRINT_SYSTEM),
# no ELF headers (the settings file stands in for the program file:
# settings/web_program_image.cpp).
list(FILTER ROOMWISE_CORE_SOURCES EXCLUDE REGEX
  "(platform/backends/sdl_[a-z_]+|platform/print_system/[a-z_]+|platform/graphics/kept_page_cairo|app/main|app/web_main|app/plan_export|app/plan_info|app/command_line|settings/program_image)\\.cpp$")
list(APPEND ROOMWISE_CORE_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/platform/backends/sdl_keys.cpp)
add_library(roomwise_core STATIC ${ROOMWISE_CORE_SOURCES})

# The fonts and SDL's key headers are this machine's files, not the browser's sysroot's.
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
include(${CMAKE_CURRENT_SOURCE_DIR}/cmake/fonts.cmake)

# The key map (sdl_keys.cpp) compares SDL's key codes: they come from SDL's own headers
# of libsdl2-dev, beside a stand-in for the one type they take from the rest of SDL.
set(ROOMWISE_WEB_SDL_DIR ${CMAKE_CURRENT_BINARY_DIR}/generated/web_sdl)
foreach(header SDL_keycode.h SDL_scancode.h)
  find_file(ROOMWISE_SDL_${header} ${header} PATHS /usr/include/SDL2 NO_DEFAULT_PATH
    NO_CMAKE_FIND_ROOT_PATH DOC "SDL2's ${header} (package libsdl2-dev)")
  if(NOT ROOMWISE_SDL_${header})
    message(FATAL_ERROR "${header} not found: install the packages listed in .ci/setup")
  endif()
  configure_file(${ROOMWISE_SDL_${header}} ${ROOMWISE_WEB_SDL_DIR}/SDL2/${header} COPYONLY)
endforeach()
file(WRITE ${ROOMWISE_WEB_SDL_DIR}/SDL2/SDL_stdinc.h
  "/* What SDL_keycode.h takes from SDL_stdinc.h. */\n#include <stdint.h>\ntypedef int32_t Sint32;\n")

target_include_directories(roomwise_core PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}
  ${CMAKE_CURRENT_BINARY_DIR}/generated ${ROOMWISE_WEB_SDL_DIR}
  # zlib's one-shot compression and the parallel port's status lines, as the page has them.
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/backends/web/include)
# The program ends by throwing (Halt), so exceptions are on throughout.
target_compile_options(roomwise_core PUBLIC -fexceptions)
target_compile_definitions(roomwise_core PUBLIC ROOMWISE_NO_PRINT_SYSTEM)

# emcc's optimiser at -O2 and above runs on Node with Debian's acorn, which Node finds
# only where NODE_PATH points.
find_path(ROOMWISE_NODE_ACORN acorn PATHS /usr/share/nodejs NO_DEFAULT_PATH
  NO_CMAKE_FIND_ROOT_PATH DOC "Debian's acorn for Node (package node-acorn)")
if(NOT ROOMWISE_NODE_ACORN)
  message(FATAL_ERROR "acorn not found: install the packages listed in .ci/setup")
endif()
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${ROOMWISE_NODE_ACORN})

set(ROOMWISE_WEB_DIR ${CMAKE_CURRENT_SOURCE_DIR}/platform/backends/web)
add_executable(roomwise app/web_main.cpp)
set_target_properties(roomwise PROPERTIES SUFFIX ".html")
target_link_libraries(roomwise PRIVATE roomwise_core)
target_link_options(roomwise PRIVATE
  -fexceptions
  # The program's key loop blocks; Asyncify lets it wait with the browser running.
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
  # The page stays as written: minifying it needs a tool Debian does not package.
  -sMINIFY_HTML=0
  -lidbfs.js
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  --shell-file ${ROOMWISE_WEB_DIR}/shell.html
  --pre-js ${ROOMWISE_WEB_DIR}/page.js)
set_property(TARGET roomwise APPEND PROPERTY LINK_DEPENDS
  ${ROOMWISE_WEB_DIR}/shell.html ${ROOMWISE_WEB_DIR}/page.js)
