# The core library, shared by the host build and the Windows cross build: every behaviour of the program,
# standard library only. Each folder is one subsystem; the ports it talks through live beside it (platform/,
# hosted/). Nothing here may include a GUI or OS header (tests/layering/layering_test.cpp enforces it).
set(ORLUNE_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wconversion -Wno-sign-conversion)
set(ORLUNE_CORE_DIRS app player hosted bridge provisioning splash resources platform)

# orlune_add_core(<source root>): defines the static library `core`.
function(orlune_add_core root)
  set(sources)
  foreach(dir IN LISTS ORLUNE_CORE_DIRS)
    file(GLOB _found CONFIGURE_DEPENDS ${root}/${dir}/*.cpp)
    list(APPEND sources ${_found})
  endforeach()
  add_library(core STATIC ${sources})
  target_include_directories(core PUBLIC ${root})
  target_compile_options(core PRIVATE ${ORLUNE_WARNINGS})
  target_compile_definitions(core PRIVATE ORLUNE_DEFAULT_SERVER="${ORLUNE_DEFAULT_SERVER}")
endfunction()
