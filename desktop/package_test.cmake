# Builds the package into a folder of its own and checks it: -DCPACK -DCONFIG -DOUT -DCHECK.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${CPACK} -G DEB --config ${CONFIG} -B ${OUT} RESULT_VARIABLE code
                OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "cpack failed (${code}): ${said}")
endif()
file(REMOVE_RECURSE ${OUT}/_CPack_Packages)
execute_process(COMMAND ${CHECK} ${OUT} RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the package fails its checks")
endif()
