# The include boundaries, checked over the source tree (cmake -DTOP=DIR -P include_check.cmake):
# - the program's folders include only platform/ headers (none of a backend), each other's
#   headers and the C++ standard library;
# - platform/ includes nothing of the program, and its public headers (platform/*.h) include
#   none of its subfolders;
# - no program folder, and no subfolder of platform/, reaches itself again through the folders
#   it includes (a folder is the directory a file sits in, so shell/common/ is apart from
#   shell/, and platform/backend/x11/ from platform/backend/);
# - no subfolder of platform/ bears a program folder's name, so that a path alone tells the layer.
# - with -DLINKS=FILE (the link graph the build writes, tests/layout/link_graph.cmake), no
#   library links one that links it back.
# Each offending line is named as FILE:LINE: #include ..., each library in a link cycle by name;
# the check fails when there is one.
cmake_minimum_required(VERSION 3.25)

# The nodes of `edges` (a list of FROM>TO) that reach themselves again, into `out`.
function(orv_nodes_in_cycles edges out)
  set(nodes "")
  foreach(edge IN LISTS edges)
    string(REPLACE ">" ";" pair "${edge}")
    list(GET pair 0 from)
    list(GET pair 1 to)
    string(MAKE_C_IDENTIFIER "${from}" from_id)
    list(APPEND nodes ${from})
    list(APPEND reach_${from_id} ${to})
  endforeach()
  # What each node reaches, grown until nothing changes.
  list(REMOVE_DUPLICATES nodes)
  set(changed TRUE)
  while(changed)
    set(changed FALSE)
    foreach(from IN LISTS nodes)
      string(MAKE_C_IDENTIFIER "${from}" from_id)
      list(REMOVE_DUPLICATES reach_${from_id})
      foreach(to IN LISTS reach_${from_id})
        string(MAKE_C_IDENTIFIER "${to}" to_id)
        foreach(further IN LISTS reach_${to_id})
          if(NOT further IN_LIST reach_${from_id})
            list(APPEND reach_${from_id} ${further})
            set(changed TRUE)
          endif()
        endforeach()
      endforeach()
    endforeach()
  endwhile()
  set(cyclic "")
  foreach(from IN LISTS nodes)
    string(MAKE_C_IDENTIFIER "${from}" from_id)
    if(from IN_LIST reach_${from_id})
      list(APPEND cyclic ${from})
    endif()
  endforeach()
  set(${out} "${cyclic}" PARENT_SCOPE)
endfunction()

set(program_folders content view shell index bookmarks search dialogs clipboard resources)

# The C++20 standard library, with the C headers in their <cxxx> form.
set(standard_headers
    algorithm any array atomic barrier bit bitset charconv chrono codecvt compare complex concepts
    condition_variable coroutine deque exception execution expected filesystem format
    forward_list fstream functional future initializer_list iomanip ios iosfwd iostream istream
    iterator latch limits list locale map memory memory_resource mutex new numbers numeric
    optional ostream queue random ranges ratio regex scoped_allocator semaphore set
    shared_mutex source_location span sstream stack stdexcept stop_token streambuf string
    string_view syncstream system_error thread tuple type_traits typeindex typeinfo
    unordered_map unordered_set utility valarray variant vector version
    cassert cctype cerrno cfenv cfloat cinttypes climits clocale cmath csetjmp csignal cstdarg
    cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype)

set(problems "")
set(folder_edges "")
foreach(folder IN LISTS program_folders)
  if(IS_DIRECTORY ${TOP}/platform/${folder})
    string(APPEND problems "platform/${folder}/ bears the name of the program's ${folder}/\n")
  endif()
endforeach()
foreach(folder IN LISTS program_folders ITEMS platform)
  file(GLOB_RECURSE sources ${TOP}/${folder}/*.h ${TOP}/${folder}/*.cpp)
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH name ${TOP} ${source})
    file(STRINGS ${source} lines)
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
        continue()
      endif()
      set(quoted ${CMAKE_MATCH_1})
      set(header ${CMAKE_MATCH_2})
      string(REGEX REPLACE "/.*" "" header_folder "${header}")
      get_filename_component(from ${name} DIRECTORY)
      get_filename_component(to ${header} DIRECTORY)
      if(quoted STREQUAL "\""
         AND ((NOT folder STREQUAL "platform" AND header_folder IN_LIST program_folders)
              OR (folder STREQUAL "platform" AND NOT from STREQUAL "platform"
                  AND to MATCHES "^platform/")))
        if(NOT from STREQUAL to)
          list(APPEND folder_edges "${from}>${to}")
        endif()
      endif()
      set(bad FALSE)
      if(folder STREQUAL "platform")
        if(quoted STREQUAL "\"" AND header_folder IN_LIST program_folders)
          set(bad TRUE)
        elseif(from STREQUAL "platform" AND name MATCHES "\\.h$" AND to MATCHES "^platform/")
          set(bad TRUE)
        endif()
      elseif(quoted STREQUAL "<")
        if(NOT header IN_LIST standard_headers)
          set(bad TRUE)
        endif()
      elseif(header MATCHES "/")
        if(header MATCHES "^platform/backend/"
           OR NOT (header_folder STREQUAL "platform" OR header_folder IN_LIST program_folders))
          set(bad TRUE)
        endif()
      endif()
      if(bad)
        string(STRIP "${line}" line)
        string(APPEND problems "${name}:${number}: ${line}\n")
      endif()
    endforeach()
  endforeach()
endforeach()

# A folder that reaches itself again through its includes is in a cycle.
orv_nodes_in_cycles("${folder_edges}" cyclic_folders)
foreach(folder IN LISTS cyclic_folders)
  string(APPEND problems "${folder}/ is reached again through the folders it includes (a cycle)\n")
endforeach()

# A library that reaches itself again through the libraries it links is in a cycle.
if(DEFINED LINKS)
  file(STRINGS ${LINKS} link_lines)
  set(link_edges "")
  foreach(line IN LISTS link_lines)
    if(line MATCHES "^([^ ]+) -> ([^ ]+)$")
      list(APPEND link_edges "${CMAKE_MATCH_1}>${CMAKE_MATCH_2}")
    endif()
  endforeach()
  orv_nodes_in_cycles("${link_edges}" cyclic_libraries)
  foreach(library IN LISTS cyclic_libraries)
    string(APPEND problems "${library} is linked again by the libraries it links (a cycle)\n")
  endforeach()
endif()

if(problems)
  message(FATAL_ERROR "includes or links across the boundaries:\n${problems}")
endif()
