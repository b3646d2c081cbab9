# Each folder of src/ is a room: its libraries export only the room's own
# include root, build/include/<room>, in which <room> stands for src/<room>.
# So `#include "layout/SheetGeometry.h"` (or <layout/…>) compiles only in a
# target that links a library of layout/, and the direction of use is the
# one of target_link_libraries.
set(QORV_INCLUDE_ROOTS ${PROJECT_BINARY_DIR}/include)

# The room's include root on target: PUBLIC for a library, PRIVATE for a
# program or a module, which nothing links.
function(qorv_include_root target room)
  set(root ${QORV_INCLUDE_ROOTS}/${room})
  if(NOT IS_SYMLINK ${root}/${room})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${room} ${root}/${room} SYMBOLIC)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE" OR type STREQUAL "MODULE_LIBRARY")
    target_include_directories(${target} PRIVATE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# The include root, and once per room a build step that refuses an include
# climbing out of its folder ("../layout/…", which the compiler would find
# beside the including file whatever the target links). Its stamp depends on
# the room's files, so it runs again only when one of them changes.
function(qorv_room target room)
  qorv_include_root(${target} ${room})
  get_property(checked GLOBAL PROPERTY qorv_room_checked_${room})
  if(checked)
    return()
  endif()
  set_property(GLOBAL PROPERTY qorv_room_checked_${room} TRUE)
  # A new file is added to a target's sources, which configures again.
  file(GLOB files ${PROJECT_SOURCE_DIR}/src/${room}/*.h ${PROJECT_SOURCE_DIR}/src/${room}/*.cpp)
  set(list ${CMAKE_CURRENT_BINARY_DIR}/${room}_files.txt)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${room}_includes.stamp)
  string(REPLACE ";" "\n" lines "${files}")
  file(CONFIGURE OUTPUT ${list} CONTENT "${lines}\n")
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DFILES=${list} -DSTAMP=${stamp} -P ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
    DEPENDS ${files} ${list} ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
    COMMENT "Checking the includes of src/${room}/"
    VERBATIM)
  target_sources(${target} PRIVATE ${stamp})
endfunction()
