# Runs a native program on a copy of a session folder, as a person runs it from
# the command line, and checks what it prints.
#   cmake -DPROGRAM=<exe> -DSESSION=<folder> -DWORK=<folder> "-DARGS=<args>"
#         -DEXIT=<code> "-DEXPECT=<regex>" -P run_session.cmake
file(REMOVE_RECURSE ${WORK})
get_filename_component(parent ${SESSION} DIRECTORY)
file(COPY ${parent}/ DESTINATION ${WORK})
get_filename_component(name ${SESSION} NAME)
separate_arguments(args UNIX_COMMAND "${ARGS}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env TESSALY_SESSION=${WORK}/${name}/session.ini ${PROGRAM} ${args}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status TIMEOUT 30)
message("${out}${err}")
if(NOT status EQUAL ${EXIT})
  message(FATAL_ERROR "exit status ${status}, expected ${EXIT}")
endif()
if(NOT out MATCHES "${EXPECT}")
  message(FATAL_ERROR "the journal shows no line matching: ${EXPECT}")
endif()
