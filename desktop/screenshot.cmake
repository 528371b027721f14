# Runs the headless reader on a fresh settings file with the screenshot script.
# -DREADER=... -DSCRIPT=... -DSHOT=... -DWORK=...
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
configure_file(${SCRIPT} ${WORK}/shot.script @ONLY)
execute_process(COMMAND ${READER} --headless --screen 320x480 --registry ${WORK}/user.reg
                        --script ${WORK}/shot.script
                RESULT_VARIABLE code ERROR_VARIABLE said)
if(NOT code EQUAL 0 OR NOT EXISTS ${SHOT})
  message(FATAL_ERROR "screenshot: the headless reader ended with ${code}: ${said}")
endif()
