# The warnings every target of the project is compiled with, as an interface
# target; with QUENMORA_WERROR they are errors.
add_library(quenmora_warnings INTERFACE)
target_compile_options(quenmora_warnings INTERFACE
  -Wall -Wextra -Wpedantic $<$<BOOL:${QUENMORA_WERROR}>:-Werror>)

# The program's own code also writes out every conversion between signed and
# unsigned.
add_library(quenmora_sign_warnings INTERFACE)
target_compile_options(quenmora_sign_warnings INTERFACE -Wsign-conversion)

# Links the interface target WARNINGS to every library and program defined in
# DIRECTORY and the folders below it, so that a new target cannot be built
# without them.
function(quenmora_warn_every_target directory warnings)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      target_link_libraries(${target} PRIVATE ${warnings})
    endif()
  endforeach()
  get_property(folders DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(folder IN LISTS folders)
    quenmora_warn_every_target(${folder} ${warnings})
  endforeach()
endfunction()
