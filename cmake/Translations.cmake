# The interface texts are written in Japanese in the code; each library and
# program keeps its translations in translations/<target>_<language>.ts.
# `cmake --build build --target update_translations` refreshes every .ts from
# the code (lupdate); the build compiles them (lrelease) into the target's
# resources under :/i18n, where the programs pick the user's language.
set(QORV_LANGUAGES en)

if(NOT QORV_BUILD_FUZZ)
  find_package(Qt6 6.4 REQUIRED COMPONENTS LinguistTools)
endif()

# SOURCES: further files whose texts the target shows (a module's, say).
function(qorv_translations target)
  if(QORV_BUILD_FUZZ)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES")
  set(sources_option)
  if(arg_SOURCES)
    get_target_property(own ${target} SOURCES)
    set(sources_option SOURCES ${own} ${arg_SOURCES})
  endif()
  set(ts_files)
  foreach(language IN LISTS QORV_LANGUAGES)
    list(APPEND ts_files ${PROJECT_SOURCE_DIR}/translations/${target}_${language}.ts)
  endforeach()
  # No line numbers in the .ts: an edit elsewhere in a file changes nothing there.
  qt_add_lupdate(${target} TS_FILES ${ts_files} ${sources_option}
    OPTIONS -source-language ja_JP -locations none -no-obsolete -silent)
  qt_add_lrelease(${target} TS_FILES ${ts_files} QM_FILES_OUTPUT_VARIABLE qm_files
    OPTIONS -silent)
  qt_add_resources(${target} ${target}_translations PREFIX /i18n
    BASE ${CMAKE_CURRENT_BINARY_DIR} FILES ${qm_files})
endfunction()

# Texts of Qt's own dialogs that Qt's translation (qtbase_<language>) leaves
# out, in translations/qt_gaps_<language>.ts (written by hand: lupdate has no
# Qt sources to read), compiled into the target's resources under :/qt_i18n.
function(qorv_qt_gap_translations target)
  if(QORV_BUILD_FUZZ)
    return()
  endif()
  set(ts ${PROJECT_SOURCE_DIR}/translations/qt_gaps_ja.ts)
  set(qm ${CMAKE_CURRENT_BINARY_DIR}/qt_gaps_ja.qm)
  add_custom_command(OUTPUT ${qm} COMMAND Qt6::lrelease -silent ${ts} -qm ${qm}
    DEPENDS Qt6::lrelease ${ts} VERBATIM)
  qt_add_resources(${target} ${target}_qt_gaps PREFIX /qt_i18n BASE ${CMAKE_CURRENT_BINARY_DIR} FILES ${qm})
endfunction()
