# cmake -DSOURCE=<web sources> -DDESTINATION=<folder> -P deploy_web.cmake
# Copies the Flash page and Ruffle's runtime files (scripts, WebAssembly, licences; not the source maps).
# Files already up to date are left alone.
foreach(var SOURCE DESTINATION)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "deploy_web.cmake: ${var} is not set")
  endif()
endforeach()

set(ruffle "${SOURCE}/node_modules/@ruffle-rs/ruffle")
file(GLOB ruffle_files "${ruffle}/*.js" "${ruffle}/*.wasm" "${ruffle}/LICENSE_*")
if(NOT ruffle_files)
  message(FATAL_ERROR "Ruffle is not installed in ${ruffle}: run scripts/setup.sh (or scripts/setup.d/ruffle.sh)")
endif()
file(GLOB page_files "${SOURCE}/*.html" "${SOURCE}/*.js" "${SOURCE}/*.css")

function(copy_changed destination)
  file(MAKE_DIRECTORY "${destination}")
  foreach(file IN LISTS ARGN)
    get_filename_component(name "${file}" NAME)
    file(COPY_FILE "${file}" "${destination}/${name}" ONLY_IF_DIFFERENT)
  endforeach()
endfunction()

copy_changed("${DESTINATION}" ${page_files})
copy_changed("${DESTINATION}/ruffle" ${ruffle_files})
