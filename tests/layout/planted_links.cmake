# Configures the planted project PLANTED in BUILD and runs the include check over its link graph
# (cmake -DPLANTED=DIR -DBUILD=DIR -P planted_links.cmake).
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${CMAKE_COMMAND} -S ${PLANTED} -B ${BUILD} RESULT_VARIABLE configured
                OUTPUT_QUIET)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "the planted project ${PLANTED} does not configure")
endif()
set(TOP ${PLANTED})
set(LINKS ${BUILD}/link_graph.txt)
include(${CMAKE_CURRENT_LIST_DIR}/include_check.cmake)
