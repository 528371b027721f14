# The checks of ORVANTIS_HOME_PAGE and ORVANTIS_UPDATE_SERVER, made when the build is configured
# (web_addresses.cmake includes this; the tests run it alone: cmake -DORVANTIS_HOME_PAGE=...
# -DORVANTIS_UPDATE_SERVER=... -P web_address_check.cmake). An address
# must be http or https with a host and only the characters an address may carry unescaped, so
# that it stands in a C++ literal as it is and the device's launcher takes it as one address.
# The update server must also leave room in the update address's buffer for the path, the
# query and its terminating 0: one too long would never be opened.
set(web_host "[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?(:[0-9]+)?")
set(web_path "[A-Za-z0-9._~!$&'()*+,;=:@%/?-]*")
if(NOT ORVANTIS_HOME_PAGE MATCHES "^https?://${web_host}(/${web_path})?$")
  message(FATAL_ERROR "ORVANTIS_HOME_PAGE \"${ORVANTIS_HOME_PAGE}\" is no http or https address")
endif()
if(NOT ORVANTIS_UPDATE_SERVER MATCHES "^https?://${web_host}$")
  message(FATAL_ERROR
          "ORVANTIS_UPDATE_SERVER \"${ORVANTIS_UPDATE_SERVER}\" is no http or https scheme and host")
endif()

# The buffer and the product path as the code states them, the version as program_version.cmake
# reads it; the fixed pieces of the address as dialogs/about_links.cpp writes them (its
# static_assert holds both to agree).
get_filename_component(web_top ${CMAKE_CURRENT_LIST_DIR} DIRECTORY)
file(READ ${web_top}/dialogs/about_dialog.h about_header)
string(REGEX MATCH "UpdateAddressUnits = ([0-9]+)" _ "${about_header}")
set(address_units "${CMAKE_MATCH_1}")
string(REGEX MATCH "ProductPath = u\"([^\"]*)\"" _ "${about_header}")
set(product_path "${CMAKE_MATCH_1}")
include(${CMAKE_CURRENT_LIST_DIR}/program_version.cmake)
if(NOT address_units OR NOT product_path)
  message(FATAL_ERROR "web_address_check.cmake: the address's pieces were not found in the code")
endif()
# Each unit of the product path the encoding keeps takes one unit, any other three ("%2D").
string(REGEX REPLACE "[^0-9A-Za-z./ ]" "%xx" encoded_path "${product_path}")
string(LENGTH "/cgi-bin/upgrade?p=arm/${encoded_path}&v=${ORVANTIS_VERSION}" tail_units)
math(EXPR server_most "${address_units} - 1 - ${tail_units}")
string(LENGTH "${ORVANTIS_UPDATE_SERVER}" server_units)
if(server_units GREATER server_most)
  message(FATAL_ERROR
          "ORVANTIS_UPDATE_SERVER \"${ORVANTIS_UPDATE_SERVER}\" has ${server_units} characters; "
          "the update address holds at most ${server_most} for it")
endif()
