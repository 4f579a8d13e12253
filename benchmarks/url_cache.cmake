# bench_url_cache: the cost of purging a movie's stale copies from a large URL cache (Google Benchmark).
find_package(benchmark REQUIRED)

add_executable(bench_url_cache ${CMAKE_CURRENT_LIST_DIR}/bench_url_cache.cpp)
target_link_libraries(bench_url_cache PRIVATE core benchmark::benchmark)
target_compile_features(bench_url_cache PRIVATE cxx_std_20)
target_compile_options(bench_url_cache PRIVATE ${ORLUNE_WARNINGS})
set_target_properties(bench_url_cache PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
