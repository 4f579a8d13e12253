# Flash movies compiled from Haxe (ActionScript 3 API) at build time.
#
#   orlune_add_swf(<target> SOURCE_DIR <dir> MAIN <Class> OUTPUT <file.swf> [HEADER w:h:fps:color]
#                  [DEFINES <flag>...])
#
# Adds the target <target> (part of ALL) that compiles the class <Class> of <dir> into <file.swf> with
#   haxe -swf <file.swf> -swf-version 10 [-swf-header w:h:fps:color] [-D <flag>...] -main <Class> -cp <dir>
# (for example DEFINES network-sandbox: a movie whose file attributes ask for the network).
# A relative OUTPUT lies under the current binary folder. The movie is rebuilt when any .hx file of <dir>
# changes, and replaced in one rename, so a server that is serving it never sends half a movie.
include_guard(GLOBAL)

find_program(ORLUNE_HAXE haxe DOC "The Haxe compiler that builds the Flash movies")

function(orlune_add_swf target)
  cmake_parse_arguments(PARSE_ARGV 1 SWF "" "SOURCE_DIR;MAIN;OUTPUT;HEADER" "DEFINES")
  if(SWF_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "orlune_add_swf(${target}): unknown arguments ${SWF_UNPARSED_ARGUMENTS}")
  endif()
  foreach(required SOURCE_DIR MAIN OUTPUT)
    if(NOT SWF_${required})
      message(FATAL_ERROR "orlune_add_swf(${target}): ${required} is required")
    endif()
  endforeach()
  if(NOT SWF_MAIN MATCHES "^[A-Za-z_][A-Za-z0-9_.]*$")
    message(FATAL_ERROR "orlune_add_swf(${target}): MAIN must be a Haxe class path, not '${SWF_MAIN}'")
  endif()
  if(SWF_HEADER AND NOT SWF_HEADER MATCHES "^[0-9]+:[0-9]+:[0-9]+:[0-9A-Fa-f]+$")
    message(FATAL_ERROR "orlune_add_swf(${target}): HEADER must read width:height:fps:RRGGBB")
  endif()
  if(NOT ORLUNE_HAXE)
    message(FATAL_ERROR "orlune_add_swf(${target}): the Haxe compiler (Debian package haxe) is not installed")
  endif()

  get_filename_component(source_dir "${SWF_SOURCE_DIR}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  get_filename_component(output "${SWF_OUTPUT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  get_filename_component(output_dir "${output}" DIRECTORY)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${source_dir}/*.hx")

  set(header_args)
  if(SWF_HEADER)
    set(header_args -swf-header ${SWF_HEADER})
  endif()
  set(define_args)
  foreach(flag IN LISTS SWF_DEFINES)
    if(NOT flag MATCHES "^[A-Za-z_][A-Za-z0-9_-]*(=[A-Za-z0-9_.-]*)?$")
      message(FATAL_ERROR "orlune_add_swf(${target}): '${flag}' is not a Haxe define")
    endif()
    list(APPEND define_args -D ${flag})
  endforeach()
  add_custom_command(
    OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${output_dir}"
    COMMAND ${ORLUNE_HAXE} -swf "${output}.part" -swf-version 10 ${header_args} ${define_args} -main ${SWF_MAIN}
            -cp "${source_dir}"
    COMMAND ${CMAKE_COMMAND} -E rename "${output}.part" "${output}"
    DEPENDS ${sources}
    WORKING_DIRECTORY "${source_dir}"
    COMMENT "Compiling Flash movie ${SWF_MAIN} -> ${output}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS "${output}")
  set_property(TARGET ${target} PROPERTY ORLUNE_SWF_FILE "${output}")
endfunction()
