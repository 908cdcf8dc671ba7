# Writes a C++ source that holds files as byte arrays, for tests that need the
# same data on both platforms: for each NAME=FILE pair in FILES,
#   extern const unsigned char NAME[]; extern const size_t NAME_size;
# Usage: cmake -DOUT=<file.cpp> "-DFILES=name=file;name=file" -P embed-files.cmake
file(WRITE ${OUT} "// Generated: do not edit.\n#include <cstddef>\n")
foreach(pair ${FILES})
  string(REGEX MATCH "^([A-Za-z_0-9]+)=(.*)$" _ "${pair}")
  set(name ${CMAKE_MATCH_1})
  set(path ${CMAKE_MATCH_2})
  file(READ ${path} hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR size "${hex_length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)"
         "\\1\n" bytes "${bytes}")
  file(APPEND ${OUT} "extern const unsigned char ${name}[] = {\n${bytes}0};\n"
       "extern const std::size_t ${name}_size = ${size};\n")
endforeach()
