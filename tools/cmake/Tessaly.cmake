# Build helpers shared by the two programs, the samples and the tests.
#
# A program (tsly, setup, a sample) is written once against the Windows API and
# built for the platform of the build tree:
#   - Windows: an .EXE linked with its resources (windres) and, where it has
#     one, its module definition file; the Win32 adaptation layer is linked in.
#   - Native: the same sources against the stand-in. Its .rc is compiled by the
#     same windres into a .res file, which is embedded as the module's
#     resources. Two targets come out: the executable <name>, whose main is the
#     stand-in's, and the loadable module <name>_module, which tests load once
#     per run so that every run starts with fresh module-wide state, as every
#     instance of a Windows program does.

find_program(TESSALY_WINDRES NAMES x86_64-w64-mingw32-windres windres REQUIRED)
if(TESSALY_WINDOWS)
  # platform/win32/image_tables.py, after each link of a Windows program.
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
endif()

# tessaly_system_code(<target>): compile options for system code.
function(tessaly_system_code target)
  if(TESSALY_WINDOWS)
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/platform/win32/include)
  else()
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/platform/include)
  endif()
endfunction()

# tessaly_module_image(<var> <name> <file.rc> <MODULE> <entry> [<C:/DIR/FILE.EXE>]):
# natively, the source of the image of a module (tools/cmake/module-image.cmake)
# whose resources windres compiles from the .rc; <entry> is its WinMain, or
# "none" for an image with resources alone; the last argument, where the program
# lives on the default desktop. Sets <var> to the generated source file.
function(tessaly_module_image var name rc module entry)
  set(default_file "${ARGV5}")
  set(res ${CMAKE_CURRENT_BINARY_DIR}/${name}.res)
  set(image ${CMAKE_CURRENT_BINARY_DIR}/${name}_image.cpp)
  get_filename_component(rc_dir ${rc} DIRECTORY)
  # The pictures that the .rc names (ICON) lie beside it.
  file(GLOB pictures CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${rc_dir}/*.ico)
  add_custom_command(
    OUTPUT ${res}
    COMMAND ${TESSALY_WINDRES} -I ${CMAKE_CURRENT_SOURCE_DIR}/${rc_dir}
            -O res -o ${res} ${CMAKE_CURRENT_SOURCE_DIR}/${rc}
    DEPENDS ${rc} ${pictures}
    IMPLICIT_DEPENDS C ${CMAKE_CURRENT_SOURCE_DIR}/${rc}
    COMMENT "windres ${rc}")
  add_custom_command(
    OUTPUT ${image}
    COMMAND ${CMAKE_COMMAND} -DRES=${res} -DOUT=${image} -DNAME=${module} -DENTRY=${entry}
            -DFILE=${default_file} -P ${PROJECT_SOURCE_DIR}/tools/cmake/module-image.cmake
    DEPENDS ${res} ${PROJECT_SOURCE_DIR}/tools/cmake/module-image.cmake)
  set(${var} ${image} PARENT_SCOPE)
endfunction()

# tessaly_part(<name> SOURCES <files...> [PARTS <parts...>])
# One part of a program (the saver's host, launcher, password; the installer's
# shell, install): a static library of system code, linked by the program, its
# tests, its test programs and the fuzz targets alike, so that each source is
# listed once, in its program's CMakeLists. PARTS are the other parts whose
# procedures and state it uses (parts may use each other). Whoever links a part
# includes its headers by their path from the repository's root, such as
# "saver/password/scramble.h"; the platform (the stand-in or win16) comes with it.
function(tessaly_part name)
  cmake_parse_arguments(P "" "" "SOURCES;PARTS" ${ARGN})
  add_library(${name} STATIC ${P_SOURCES})
  # Natively the program's loadable module is made of the same libraries.
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  tessaly_system_code(${name})
  target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
  # The platform comes after the parts on every link line that takes them.
  if(TESSALY_WINDOWS)
    target_link_libraries(${name} INTERFACE ${P_PARTS} win16)
  else()
    target_link_libraries(${name} INTERFACE ${P_PARTS} standin)
  endif()
  if(TESSALY_FUZZ)
    # The fuzz targets drive the parts with libFuzzer's coverage (tests/fuzz).
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
  tessaly_windows_lto_library(${name})
endfunction()

# The compile options of the code that the programs' link optimizes as a whole
# (tessaly_windows_image). The optimized code calls no function of the C
# run-time that the code does not name: ld 2.40 crashes (signal 11) when it
# has to find such a call's DLL after the optimization. -fno-builtin keeps the
# named ones (strcpy, memcmp...) the calls that the code makes, which ld binds
# before, and -fno-tree-loop-distribute-patterns keeps a loop a loop rather
# than a call to memcpy or memset (docs/performance.md, "The sizes").
set(TESSALY_LTO_OPTIONS -flto -fno-builtin -fno-tree-loop-distribute-patterns)

# tessaly_windows_lto_library(<target>): on Windows, a library of the programs'
# code is compiled for the programs' link-time optimization
# (tessaly_windows_image), and as ordinary code too (-ffat-lto-objects), for
# the tests and the other programs that link it.
function(tessaly_windows_lto_library target)
  if(TESSALY_WINDOWS)
    target_compile_options(${target} PRIVATE ${TESSALY_LTO_OPTIONS} -ffat-lto-objects)
  endif()
endfunction()

# tessaly_windows_image(<target> [DEF <file.def>]): links a Windows program as
# the shipped ones are linked (the bench's floors too, so that they are built
# alike): it starts at the adaptation layer's entry point, without the C
# run-time's start-up code (see platform/win32/startup.cpp), and so runs no
# pseudo-relocations, which --disable-auto-import makes sure it needs none of;
# its code is optimized as one whole at the link (-flto: the calls between the
# program's parts and the adaptation layer inlined where that is smaller, and
# what nothing calls left out; docs/performance.md, "The sizes"); it is
# stripped, keeps no section that nothing refers to (--gc-sections: the call
# stubs of the imports that it calls through their address table), and is laid
# out by platform/win32/image.ld, whose export and exception tables
# platform/win32/image_tables.py then gives their directories; its link map is
# left beside it, <target>.map, which that script and tools/sizes read
# (docs/performance.md, "The sizes"). DEF: the module definition file, which
# gives the exports with their ordinals and the module's description (GNU ld
# takes it as an input of the link).
function(tessaly_windows_image target)
  cmake_parse_arguments(I "" "DEF" "" ${ARGN})
  set(script ${PROJECT_SOURCE_DIR}/platform/win32/image.ld)
  set(tables ${PROJECT_SOURCE_DIR}/platform/win32/image_tables.py)
  set(map ${CMAKE_CURRENT_BINARY_DIR}/${target}.map)
  target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/platform/win32/startup.cpp)
  target_compile_options(${target} PRIVATE ${TESSALY_LTO_OPTIONS})
  # The optimizer keeps what the linker is told is used from outside the code:
  # the entry point, and each export of the module definition file (ld takes
  # the file's exports too late for the optimizer, and would export the
  # addresses of procedures that it had left out or renamed).
  set(roots WinMainCRTStartup)
  if(I_DEF)
    target_link_options(${target} PRIVATE ${I_DEF})
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${I_DEF})
    file(STRINGS ${I_DEF} lines)
    set(in_exports FALSE)
    foreach(line IN LISTS lines)
      if(line MATCHES "^[ \t]*EXPORTS")
        set(in_exports TRUE)
      elseif(in_exports AND line MATCHES "^[ \t]+([A-Za-z_][A-Za-z0-9_]*)")
        list(APPEND roots ${CMAKE_MATCH_1})
      elseif(line MATCHES "^[A-Z]")
        set(in_exports FALSE)
      endif()
    endforeach()
  endif()
  list(TRANSFORM roots PREPEND "-Wl,--undefined=")
  target_link_options(${target} PRIVATE -flto ${roots} -s -nostartfiles -Wl,--gc-sections
                      -Wl,--disable-auto-import -Wl,-T,${script} -Wl,-Map,${map})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${script} ${tables})
  # Before any other step after the link (TSLY.SCR is a copy of TSLY.EXE).
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${Python3_EXECUTABLE} ${tables} $<TARGET_FILE:${target}> ${map}
    COMMENT "The export and exception directories of ${target}")
endfunction()

# tessaly_program(<name> OUTPUT_NAME <NAME> RC <file.rc> [DEF <file.def>]
#                 [DEFAULT_FILE <C:/DIR/NAME.EXE>] PARTS <parts...> [LIBS <windows libs...>])
# PARTS: the program's parts (tessaly_part), whose entry part defines WinMain.
# DEFAULT_FILE: where the native program lives on the stand-in's default
# desktop (its main puts it there when no session is given), with / for a backslash.
function(tessaly_program name)
  cmake_parse_arguments(P "" "OUTPUT_NAME;RC;DEF;DEFAULT_FILE" "PARTS;LIBS" ${ARGN})
  if(TESSALY_WINDOWS)
    add_executable(${name} WIN32 ${P_RC})
    set_target_properties(${name} PROPERTIES OUTPUT_NAME ${P_OUTPUT_NAME} SUFFIX ".EXE")
    target_link_libraries(${name} PRIVATE ${P_PARTS} win16 ${P_LIBS})
    if(P_DEF)
      tessaly_windows_image(${name} DEF ${CMAKE_CURRENT_SOURCE_DIR}/${P_DEF})
    else()
      tessaly_windows_image(${name})
    endif()
  else()
    tessaly_module_image(image ${name} ${P_RC} ${P_OUTPUT_NAME} WinMain "${P_DEFAULT_FILE}")
    add_executable(${name} ${image})
    target_link_libraries(${name} PRIVATE ${P_PARTS} standin_main standin)
    add_library(${name}_module MODULE ${image})
    target_link_libraries(${name}_module PRIVATE ${P_PARTS} standin)
    set_target_properties(${name}_module PROPERTIES PREFIX "" OUTPUT_NAME ${P_OUTPUT_NAME})
  endif()
endfunction()

# tessaly_test(<name> SOURCES <files...> [PARTS <parts...>]
#              [LIBS <libs...>] [RC <file.rc>] [NATIVE_ONLY])
# A GoogleTest program, registered with CTest under the tree's label
# (native, asan or wine). Without NATIVE_ONLY it also builds for Windows and
# runs there under Wine: such tests are written against the Windows API alone.
# PARTS are the parts of the programs (tessaly_part) that the test links; it
# includes their headers by their path from the repository's root, such as
# "saver/password/scramble.h".
# With RC, the test has resources of its own, as a program does: on Windows the
# .rc is linked into the test's .EXE; natively the test carries a module image
# (standin_module_image, module "TEST", no entry), which the conformance main
# gives to the test's task, so that GetModuleHandle(NULL) finds them.
function(tessaly_test name)
  cmake_parse_arguments(T "NATIVE_ONLY" "RC" "SOURCES;PARTS;LIBS" ${ARGN})
  if(TESSALY_WINDOWS AND T_NATIVE_ONLY)
    return()
  endif()
  set(resources)
  if(T_RC AND TESSALY_WINDOWS)
    set(resources ${T_RC})
  elseif(T_RC)
    tessaly_module_image(resources ${name} ${T_RC} TEST none)
  endif()
  add_executable(${name} ${T_SOURCES} ${resources})
  target_link_libraries(${name} PRIVATE ${T_PARTS} ${T_LIBS} GTest::gtest GTest::gmock)
  if(TESSALY_WINDOWS)
    target_link_libraries(${name} PRIVATE tessaly_conformance_main win16)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/platform/win32/include)
  else()
    target_link_libraries(${name} PRIVATE standin)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/platform/include)
    if(NOT T_NATIVE_ONLY)
      target_link_libraries(${name} PRIVATE tessaly_conformance_main)
    else()
      target_link_libraries(${name} PRIVATE GTest::gtest_main)
    endif()
  endif()
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests
                                              ${PROJECT_SOURCE_DIR}/tests/conformance)
  add_test(NAME ${TESSALY_TEST_LABEL}.${name} COMMAND ${name})
  set_tests_properties(${TESSALY_TEST_LABEL}.${name} PROPERTIES LABELS ${TESSALY_TEST_LABEL})
  if(TESSALY_WINDOWS)
    # Under Wine, in a copy of the run's template prefix (e2e/CMakeLists.txt).
    set_tests_properties(${TESSALY_TEST_LABEL}.${name} PROPERTIES
      FIXTURES_REQUIRED wine_template ENVIRONMENT TESSALY_BUILD=${CMAKE_BINARY_DIR})
  endif()
endfunction()
