# The core library, shared by the host build and the Windows cross build: every behaviour of the program,
# standard library only. Its folders and the direction of includes between them are listed once, in
# core/layers.txt; tests/layering/layering_test.cpp enforces that direction and keeps GUI and OS headers out.
set(ORLUNE_DEFAULT_SERVER "http://maps.orlune.example" CACHE STRING
    "Scheme, host and port of the maker's web server (overridden at run time by ORLUNE_SERVER)")
set(ORLUNE_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wconversion -Wno-sign-conversion)

# orlune_core_dirs(<source root> <out var>): the core's folders, lowest layer first, as core/layers.txt
# lists them.
function(orlune_core_dirs root out)
  file(STRINGS ${root}/core/layers.txt _lines REGEX "^layer ")
  set(_dirs)
  foreach(_line IN LISTS _lines)
    string(REGEX REPLACE "^layer +" "" _line "${_line}")
    string(REPLACE " " ";" _line "${_line}")
    list(APPEND _dirs ${_line})
  endforeach()
  set(${out} ${_dirs} PARENT_SCOPE)
endfunction()

# orlune_add_core(<source root>): defines the static library `core`.
function(orlune_add_core root)
  orlune_core_dirs(${root} _dirs)
  set(sources)
  foreach(dir IN LISTS _dirs)
    if(NOT IS_DIRECTORY ${root}/core/${dir})
      message(FATAL_ERROR "core/layers.txt names core/${dir}, which does not exist")
    endif()
    file(GLOB _found CONFIGURE_DEPENDS ${root}/core/${dir}/*.cpp)
    list(APPEND sources ${_found})
  endforeach()
  add_library(core STATIC ${sources})
  target_include_directories(core PUBLIC ${root})
  target_compile_options(core PRIVATE ${ORLUNE_WARNINGS})
  target_compile_definitions(core PRIVATE ORLUNE_DEFAULT_SERVER="${ORLUNE_DEFAULT_SERVER}")
endfunction()
