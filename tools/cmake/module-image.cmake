# Writes the C++ source of a native module's image: its name, its entry and its
# resources (the .res file that windres made from the program's .rc), so that the
# stand-in can load the module's strings, dialogs and icons as the platform does.
# Usage: cmake -DRES=<file.res> -DOUT=<file.cpp> -DNAME=<MODULE> [-DENTRY=<WinMain|none>]
#              [-DFILE=<C:/DIR/NAME.EXE>] -P module-image.cmake
# ENTRY is the module's entry, WinMain by default; "none" makes an image with
# resources alone (a test's), whose entry is null. FILE is where the program
# lives on the default desktop, with / for a backslash (none for a test's image).
if(NOT DEFINED ENTRY OR ENTRY STREQUAL "")
  set(ENTRY WinMain)
elseif(ENTRY STREQUAL "none")
  set(ENTRY nullptr)
endif()
if(DEFINED FILE AND NOT FILE STREQUAL "")
  string(REPLACE "/" "\\\\" file_text "${FILE}")
  set(DEFAULT_FILE "\"${file_text}\"")
else()
  set(DEFAULT_FILE nullptr)
endif()
file(READ ${RES} hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR size "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)"
       "\\1\n" bytes "${bytes}")
file(WRITE ${OUT} "// Generated from ${RES}: do not edit.\n"
     "#include <standin/module_image.h>\n"
     "static const unsigned char resources[${size}] = {\n${bytes}};\n"
     "extern \"C\" STANDIN_MODULE_EXPORT const StandInModuleImage standin_module_image = {\n"
     "    \"${NAME}\", ${ENTRY}, resources, sizeof resources, ${DEFAULT_FILE}};\n")
