# Compresses a file for the distribution disk with the compress tool
# (mscompress, which writes NAME.EXT_ beside NAME.EXT) and gives the result its
# 8.3 name, such as TSLY.EX_ or PRISM.PJ_.
# Usage: cmake -DMSCOMPRESS=<tool> -DIN=<file> -DOUT=<file> -DWORK=<folder> -P compress.cmake
get_filename_component(name ${IN} NAME)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY_FILE ${IN} ${WORK}/${name})
execute_process(COMMAND ${MSCOMPRESS} ${WORK}/${name} RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT EXISTS ${WORK}/${name}_)
  message(FATAL_ERROR "mscompress ${IN} failed (${status})")
endif()
file(RENAME ${WORK}/${name}_ ${OUT})
file(REMOVE_RECURSE ${WORK})
