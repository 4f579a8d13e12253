# bench_install: installing the 22,874,520-byte Flash control three times through PosixFileSystem::WriteFile
# (atomic replacement), against cp of the same bytes. Prints figures only.
if(TARGET posix_services)
  add_executable(bench_install ${CMAKE_CURRENT_LIST_DIR}/bench_install.cpp)
  target_link_libraries(bench_install PRIVATE posix_services core)
  target_compile_features(bench_install PRIVATE cxx_std_20)
  target_compile_options(bench_install PRIVATE ${ORLUNE_WARNINGS})
  set_target_properties(bench_install PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
endif()
