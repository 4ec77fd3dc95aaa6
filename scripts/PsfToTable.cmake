# SPDX-License-Identifier: GPL-2.0-or-later
# Turns a PSF console font (version 1 or 2, gzipped or not) of 256 glyphs of
# 8x16 pixels into the C++ table of the VGA font.
#   cmake -DPSF=font.psf.gz -DOUT=VgaFontTable.cpp -P PsfToTable.cmake
if(NOT EXISTS "${PSF}")
  message(FATAL_ERROR "The VGA font ${PSF} is missing: install the Debian package console-data "
                      "(scripts/install-deps does), or point TINTBOX_VGA_FONT at an 8x16 PSF font in code page 437 order.")
endif()

get_filename_component(outDir "${OUT}" DIRECTORY)
file(MAKE_DIRECTORY "${outDir}")
set(raw "${OUT}.psf")
if(PSF MATCHES "\\.gz$")
  execute_process(COMMAND gzip -dc "${PSF}" OUTPUT_FILE "${raw}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${PSF} could not be unpacked")
  endif()
else()
  configure_file("${PSF}" "${raw}" COPYONLY)
endif()
file(READ "${raw}" hex HEX)
file(REMOVE "${raw}")

function(byte_at offset result)
  math(EXPR at "${offset} * 2")
  string(SUBSTRING "${hex}" ${at} 2 digits)
  math(EXPR value "0x${digits}")
  set(${result} ${value} PARENT_SCOPE)
endfunction()

function(word_at offset result)  # little-endian 32-bit
  set(value 0)
  foreach(i 3 2 1 0)
    math(EXPR at "${offset} + ${i}")
    byte_at(${at} b)
    math(EXPR value "${value} * 256 + ${b}")
  endforeach()
  set(${result} ${value} PARENT_SCOPE)
endfunction()

string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(SUBSTRING "${hex}" 0 4 magic1)
string(SUBSTRING "${hex}" 0 8 magic2)
if(magic1 STREQUAL "3604")
  byte_at(3 height)
  set(width 8)
  set(headerSize 4)
  set(glyphBytes ${height})
  set(glyphs 256)
elseif(magic2 STREQUAL "72b54a86")
  word_at(8 headerSize)
  word_at(16 glyphs)
  word_at(20 glyphBytes)
  word_at(24 height)
  word_at(28 width)
else()
  message(FATAL_ERROR "${PSF} is not a PSF font")
endif()
if(NOT width EQUAL 8 OR NOT height EQUAL 16 OR NOT glyphBytes EQUAL 16 OR glyphs LESS 256)
  message(FATAL_ERROR "${PSF} is not an 8x16 font of 256 glyphs (${width}x${height}, ${glyphs} glyphs)")
endif()
math(EXPR needed "${headerSize} + 256 * 16")
if(size LESS needed)
  message(FATAL_ERROR "${PSF} is cut short")
endif()

set(rows "")
foreach(glyph RANGE 255)
  math(EXPR at "(${headerSize} + ${glyph} * 16) * 2")
  string(SUBSTRING "${hex}" ${at} 32 bits)
  string(REGEX REPLACE "(..)" "0x\\1," bits "${bits}")
  string(APPEND rows "    {${bits}},\n")
endforeach()

file(WRITE "${OUT}" "// Generated at build time from ${PSF}; do not edit.
#include \"vga/VgaFont.h\"

namespace tintbox {

const std::array<VgaGlyph, 256> VgaFont = {{
${rows}}};

}  // namespace tintbox
")
