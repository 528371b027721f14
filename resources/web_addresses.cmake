# Checks ORVANTIS_HOME_PAGE and ORVANTIS_UPDATE_SERVER (web_address_check.cmake) and writes them,
# with the home page's host name for the link's caption, into web_addresses.h in the build
# folder.
include(${CMAKE_CURRENT_LIST_DIR}/web_address_check.cmake)
string(REGEX REPLACE "^https?://" "" ORVANTIS_HOME_PAGE_CAPTION "${ORVANTIS_HOME_PAGE}")
string(REGEX REPLACE "/$" "" ORVANTIS_HOME_PAGE_CAPTION "${ORVANTIS_HOME_PAGE_CAPTION}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/web_addresses.h.in
               ${PROJECT_BINARY_DIR}/generated/resources/web_addresses.h @ONLY)
include_directories(${PROJECT_BINARY_DIR}/generated)
