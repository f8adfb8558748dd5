# Glyph tables of the program, generated at build time from Debian's font packages:
# the 8 x 8 set from console-data's default8x9 (its first 8 rows), the 8 x 16 set from
# unifont, the stroked fonts from hershey-fonts-data. The licences are in NOTICE.

find_file(ROOMWISE_FONT_8X8 default8x9.psf.gz PATHS /usr/share/consolefonts NO_DEFAULT_PATH
  DOC "8-pixel-wide PSF console font with a Unicode table (package console-data)")
find_file(ROOMWISE_FONT_8X16 unifont.hex PATHS /usr/share/unifont NO_DEFAULT_PATH
  DOC "Unifont glyphs in .hex form (package unifont)")
find_file(ROOMWISE_FONT_TRIPLEX rowmant.jhf PATHS /usr/share/hershey-fonts NO_DEFAULT_PATH
  DOC "Hershey Roman triplex font (package hershey-fonts-data)")
find_file(ROOMWISE_FONT_SMALL rowmans.jhf PATHS /usr/share/hershey-fonts NO_DEFAULT_PATH
  DOC "Hershey Roman simplex font (package hershey-fonts-data)")
foreach(font ROOMWISE_FONT_8X8 ROOMWISE_FONT_8X16 ROOMWISE_FONT_TRIPLEX ROOMWISE_FONT_SMALL)
  if(NOT ${font})
    message(FATAL_ERROR "${font} not found: install the packages listed in .ci/setup")
  endif()
endforeach()

find_program(ROOMWISE_GZIP gzip REQUIRED)

if(CMAKE_CROSSCOMPILING)
  # The page's build makes programs for the browser, and the generator must run here: it
  # is built for this machine with this machine's compiler.
  find_program(ROOMWISE_HOST_CXX NAMES c++ g++ clang++ REQUIRED NO_CMAKE_FIND_ROOT_PATH)
  set(ROOMWISE_FONT_GEN ${CMAKE_CURRENT_BINARY_DIR}/host/roomwise_font_gen)
  add_custom_command(OUTPUT ${ROOMWISE_FONT_GEN}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/host
    COMMAND ${ROOMWISE_HOST_CXX} -std=c++20 -O2 -I${CMAKE_CURRENT_SOURCE_DIR}
            ${CMAKE_CURRENT_SOURCE_DIR}/tools/font_gen.cpp -o ${ROOMWISE_FONT_GEN}
    DEPENDS tools/font_gen.cpp platform/console/cp437.h platform/graphics/font_data.h
    COMMENT "Building the glyph table generator for this machine"
    VERBATIM)
else()
  add_executable(roomwise_font_gen tools/font_gen.cpp)
  target_include_directories(roomwise_font_gen PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  set(ROOMWISE_FONT_GEN roomwise_font_gen)
endif()

set(ROOMWISE_GENERATED_DIR ${CMAKE_CURRENT_BINARY_DIR}/generated)
set(ROOMWISE_FONT_8X8_PSF ${ROOMWISE_GENERATED_DIR}/font_8x8.psf)
set(ROOMWISE_FONT_TABLES ${ROOMWISE_GENERATED_DIR}/font_tables.cpp)

# The console font is shipped compressed; the generator reads it plain.
add_custom_command(OUTPUT ${ROOMWISE_FONT_8X8_PSF}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ROOMWISE_GENERATED_DIR}
  COMMAND sh -c "\"$0\" -dc \"$1\" > \"$2\"" ${ROOMWISE_GZIP} ${ROOMWISE_FONT_8X8}
          ${ROOMWISE_FONT_8X8_PSF}
  DEPENDS ${ROOMWISE_FONT_8X8}
  COMMENT "Decompressing the 8 x 8 console font"
  VERBATIM)

add_custom_command(OUTPUT ${ROOMWISE_FONT_TABLES}
  COMMAND ${ROOMWISE_FONT_GEN}
          --psf8 ${ROOMWISE_FONT_8X8_PSF}
          --hex16 ${ROOMWISE_FONT_8X16}
          --triplex ${ROOMWISE_FONT_TRIPLEX}
          --small ${ROOMWISE_FONT_SMALL}
          --out ${ROOMWISE_FONT_TABLES}
  DEPENDS ${ROOMWISE_FONT_GEN} ${ROOMWISE_FONT_8X8_PSF} ${ROOMWISE_FONT_8X16}
          ${ROOMWISE_FONT_TRIPLEX} ${ROOMWISE_FONT_SMALL}
  COMMENT "Generating the glyph tables"
  VERBATIM)

target_sources(roomwise_core PRIVATE ${ROOMWISE_FONT_TABLES})
