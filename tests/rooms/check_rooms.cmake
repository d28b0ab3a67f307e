# Keeps the game library's lower rooms from reaching up: a file in one of them
# may include engine headers and headers of its own room or of a room below it,
# never one of a room above. The rooms, lowest first: util, event, data; every
# other folder of the game library stands on all three.
#
# Usage: cmake -DSRC=<game library folder> -P check_rooms.cmake
# Exits with an error that lists every wrong include.
cmake_minimum_required(VERSION 3.16)
if(NOT SRC)
  message(FATAL_ERROR "check_rooms: pass -DSRC=<folder of the game library>")
endif()

get_filename_component(SRC "${SRC}" ABSOLUTE)
set(lower util event data)
file(GLOB rooms LIST_DIRECTORIES true RELATIVE "${SRC}" "${SRC}/*")
set(upper "")
foreach(room IN LISTS rooms)
  if(IS_DIRECTORY "${SRC}/${room}" AND NOT room IN_LIST lower)
    list(APPEND upper ${room})
  endif()
endforeach()

set(wrong "")
set(above ${lower} ${upper})
foreach(room IN LISTS lower)
  list(REMOVE_AT above 0)
  file(GLOB_RECURSE files "${SRC}/${room}/*.h" "${SRC}/${room}/*.cpp")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE ".*\"([^\"/]+)/.*" "\\1" target "${line}")
      if(target IN_LIST above)
        file(RELATIVE_PATH where "${SRC}" "${file}")
        string(STRIP "${line}" line)
        list(APPEND wrong "  ${where}: ${line} (${room} may not include ${target}/)")
      endif()
    endforeach()
  endforeach()
endforeach()

if(wrong)
  string(REPLACE ";" "\n" wrong "${wrong}")
  message(FATAL_ERROR "check_rooms: includes that reach up a room:\n${wrong}")
endif()
message(STATUS "check_rooms: util, event and data include nothing above them")
