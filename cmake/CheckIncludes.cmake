cmake_minimum_required(VERSION 3.25)
# Fails on an #include that climbs out of the including file's folder; the
# include roots of the targets decide every other include.
# Run as: cmake -DFILES=<file listing the files, one a line> -DSTAMP=<touched when all is well> -P CheckIncludes.cmake
if(NOT FILES OR NOT STAMP)
  message(FATAL_ERROR "CheckIncludes: FILES and STAMP must be set")
endif()
file(STRINGS "${FILES}" files)
set(errors "")
foreach(file IN LISTS files)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]*\\.\\.[/\\\\]")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    string(APPEND errors "  ${file}: ${line}\n")
  endforeach()
endforeach()
if(errors)
  file(REMOVE "${STAMP}")
  message(FATAL_ERROR "Includes that climb out of their folder (name the header by its folder, "
    "as in \"layout/SheetGeometry.h\", and link that folder's library):\n${errors}")
endif()
file(TOUCH "${STAMP}")
