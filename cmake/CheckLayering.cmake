cmake_minimum_required(VERSION 3.25)
# Fails when a source file includes a header of a folder it must not depend on.
# Run as: cmake -DSRC=<src dir> -P CheckLayering.cmake
#
# The dependencies point one way, from app down to document. A folder may
# include its own headers and those of the folders listed for it; a folder
# missing here must be added first.
set(allowed_document document)
set(allowed_fonts    fonts document)
set(allowed_platform platform fonts document)
set(allowed_print    print platform fonts document)
set(allowed_layout   layout print platform fonts document)
set(allowed_editors  editors tracks platform fonts document)
set(allowed_database database platform document)
set(allowed_tracks   tracks document)
set(allowed_app      app editors database tracks layout print platform fonts document)
set(allowed_batch    batch database tracks layout print platform fonts document)

if(NOT SRC)
  message(FATAL_ERROR "CheckLayering: SRC not set")
endif()

file(GLOB folders RELATIVE "${SRC}" "${SRC}/*")
set(errors "")
foreach(folder IN LISTS folders)
  if(NOT IS_DIRECTORY "${SRC}/${folder}")
    continue()
  endif()
  if(NOT DEFINED allowed_${folder})
    string(APPEND errors "  src/${folder}/: a folder with no layering rule (add it to cmake/CheckLayering.cmake)\n")
    continue()
  endif()
  file(GLOB_RECURSE files RELATIVE "${SRC}" "${SRC}/${folder}/*.h" "${SRC}/${folder}/*.cpp")
  foreach(file IN LISTS files)
    file(STRINGS "${SRC}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+/")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"/]+)/.*" "\\1" used "${line}")
      if(NOT used IN_LIST allowed_${folder})
        string(STRIP "${line}" line)
        string(APPEND errors "  src/${file}: ${line} (src/${folder}/ may use: ${allowed_${folder}})\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(errors)
  message(FATAL_ERROR "Includes against the layering:\n${errors}")
endif()
