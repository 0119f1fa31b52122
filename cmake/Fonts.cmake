# The two fonts are converted at build time from installed Debian packages:
# the 8x8 code page 437 bitmap font from libsdl2-gfx-dev and the triplex
# stroke font from hershey-fonts-data. The tables are compiled in.
find_file(KESTREL_FONT8X8_SOURCE SDL2_gfxPrimitives_font.h PATH_SUFFIXES SDL2 REQUIRED)
find_file(KESTREL_TRIPLEX_SOURCE rowmant.jhf PATHS /usr/share/hershey-fonts REQUIRED)

add_executable(kestrel_fontgen ${PROJECT_SOURCE_DIR}/scripts/fontgen/fontgen.cpp)

set(KESTREL_FONT_DIR ${CMAKE_BINARY_DIR}/generated)
add_custom_command(
  OUTPUT ${KESTREL_FONT_DIR}/font8x8_data.inc
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KESTREL_FONT_DIR}
  COMMAND kestrel_fontgen bitmap ${KESTREL_FONT8X8_SOURCE} ${KESTREL_FONT_DIR}/font8x8_data.inc
  DEPENDS kestrel_fontgen ${KESTREL_FONT8X8_SOURCE}
  COMMENT "Converting the 8x8 font")
add_custom_command(
  OUTPUT ${KESTREL_FONT_DIR}/triplex_data.inc
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KESTREL_FONT_DIR}
  COMMAND kestrel_fontgen stroke ${KESTREL_TRIPLEX_SOURCE} ${KESTREL_FONT_DIR}/triplex_data.inc
  DEPENDS kestrel_fontgen ${KESTREL_TRIPLEX_SOURCE}
  COMMENT "Converting the triplex font")
target_sources(kestrel_machine PRIVATE
  ${KESTREL_FONT_DIR}/font8x8_data.inc ${KESTREL_FONT_DIR}/triplex_data.inc)
target_include_directories(kestrel_machine PRIVATE ${KESTREL_FONT_DIR})
