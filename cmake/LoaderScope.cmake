# The dynamic linker looks a symbol up in the program's libraries in
# breadth-first order of their needs. ICU, D-Bus, systemd, HarfBuzz and the
# like sit forty places deep in Qt's needs yet bind hundreds of symbols each:
# naming them among the program's own needed libraries (all of them are
# loaded anyway) finds those symbols after a few places. Which files they
# are comes from the Qt library the program links, so nothing new is needed;
# "@" stands for that library itself. Libraries that define the same symbol
# (libm and libc) keep their order, so every symbol binds where it did.
function(qorv_loader_scope target qt_target)
  if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
    return()
  endif()
  find_program(QORV_LDD ldd)
  get_target_property(library ${qt_target} LOCATION)
  if(NOT QORV_LDD OR NOT library)
    return()
  endif()
  execute_process(COMMAND ${QORV_LDD} ${library} OUTPUT_VARIABLE needs RESULT_VARIABLE failed
                  ERROR_QUIET)
  if(failed)
    return()
  endif()
  set(paths)
  foreach(name IN LISTS ARGN)
    if(name STREQUAL "@")
      list(APPEND paths "${library}")
      continue()
    endif()
    string(REGEX REPLACE "([.+])" "\\\\\\1" pattern "${name}")
    string(REGEX MATCH "lib${pattern}\\.so\\.[0-9.]+ => ([^ \t\n]+)" found "${needs}")
    if(found)
      list(APPEND paths "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  if(paths)
    target_link_libraries(${target} PRIVATE "-Wl,--no-as-needed" ${paths} "-Wl,--as-needed")
  endif()
endfunction()
