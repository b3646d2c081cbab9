# Modules: parts of the program that need large libraries, Qt plugins loaded
# on first use (src/document/Modules.h). Built into lib/qorv95 of the build
# folder and installed into lib/qorv95 of the prefix, beside bin, where the
# programs look for them.
set(QORV_MODULE_DIR lib/qorv95)
# Each module's plugin metadata: the version the program checks before loading it.
configure_file(${CMAKE_CURRENT_LIST_DIR}/Module.json.in ${PROJECT_BINARY_DIR}/generated/QorvModule.json @ONLY)

function(qorv_module name)
  set(target qorv_module_${name})
  add_library(${target} MODULE ${ARGN})
  set_target_properties(${target} PROPERTIES
    PREFIX "" OUTPUT_NAME ${name}
    LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/${QORV_MODULE_DIR}
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  # Only the plugin's entry points leave the module; the program's static
  # libraries linked into it stay its own copies.
  if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    target_link_options(${target} PRIVATE -Wl,--exclude-libs,ALL -Wl,-Bsymbolic)
  endif()
  target_link_libraries(${target} PRIVATE qorv_settings Qt6::Core)
  install(TARGETS ${target} LIBRARY DESTINATION ${QORV_MODULE_DIR})
  if(NOT TARGET qorv_modules)
    add_custom_target(qorv_modules)
  endif()
  add_dependencies(qorv_modules ${target})
endfunction()

# Programs, tests and benchmarks that may load a module are built after them all.
function(qorv_uses_modules target)
  add_dependencies(${target} qorv_modules)
endfunction()
