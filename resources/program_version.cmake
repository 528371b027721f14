# The program's version as resources/ui_about.h states it, the one place it is written: for the
# package, the manual pages and the tools' --version (ORVANTIS_VERSION).
file(READ ${CMAKE_CURRENT_LIST_DIR}/ui_about.h orv_about_header)
string(REGEX MATCH "Version\\[\\] = u\"([^\"]*)\"" _ "${orv_about_header}")
if(NOT CMAKE_MATCH_1)
  message(FATAL_ERROR "program_version.cmake: no version in resources/ui_about.h")
endif()
set(ORVANTIS_VERSION "${CMAKE_MATCH_1}")
