# Checks ORVANTIS_HOME_PAGE and ORVANTIS_UPDATE_SERVER and writes them, with the home page's
# host name for the link's caption, into web_addresses.h in the build folder. An address must be
# http or https with a host and only the characters an address may carry unescaped, so that it
# stands in a C++ literal as it is and the device's launcher takes it as one address.
set(web_host "[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?(:[0-9]+)?")
set(web_path "[A-Za-z0-9._~!$&'()*+,;=:@%/?-]*")
if(NOT ORVANTIS_HOME_PAGE MATCHES "^https?://${web_host}(/${web_path})?$")
  message(FATAL_ERROR "ORVANTIS_HOME_PAGE \"${ORVANTIS_HOME_PAGE}\" is no http or https address")
endif()
if(NOT ORVANTIS_UPDATE_SERVER MATCHES "^https?://${web_host}$")
  message(FATAL_ERROR
          "ORVANTIS_UPDATE_SERVER \"${ORVANTIS_UPDATE_SERVER}\" is no http or https scheme and host")
endif()
string(REGEX REPLACE "^https?://" "" ORVANTIS_HOME_PAGE_CAPTION "${ORVANTIS_HOME_PAGE}")
string(REGEX REPLACE "/$" "" ORVANTIS_HOME_PAGE_CAPTION "${ORVANTIS_HOME_PAGE_CAPTION}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/web_addresses.h.in
               ${PROJECT_BINARY_DIR}/generated/resources/web_addresses.h @ONLY)
include_directories(${PROJECT_BINARY_DIR}/generated)
