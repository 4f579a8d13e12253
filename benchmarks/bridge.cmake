# bench_bridge: the FSCommand dispatcher's cost per map-rectangle report and per module command.
find_package(benchmark REQUIRED)

add_executable(bench_bridge ${CMAKE_CURRENT_LIST_DIR}/bench_bridge.cpp)
target_include_directories(bench_bridge PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(bench_bridge PRIVATE core benchmark::benchmark_main)
target_compile_features(bench_bridge PRIVATE cxx_std_20)
target_compile_options(bench_bridge PRIVATE ${ORLUNE_WARNINGS})
set_target_properties(bench_bridge PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
