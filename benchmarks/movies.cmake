# The benchmark site under ${CMAKE_BINARY_DIR}/bench-site, served by tools/serve.py in benchmarks/run.sh:
#   /bench/<Movie>.swf           the benchmark movies (LaunchMark, RoundTrip, MapMove)
#   /chromium/index.html         the reference page for Debian's Chromium (Ruffle is copied beside it by
#                                the benchmark script, from the player's own web folder)
#   /mark/..., /report/...       empty answers for the movies' marks and reports
# Target: orlune_bench_site.
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/OrluneMovies.cmake)

set(ORLUNE_BENCH_SITE ${CMAKE_BINARY_DIR}/bench-site)
set(_bench_movies)
foreach(movie LaunchMark RoundTrip MapMove)
  orlune_add_swf(orlune_bench_movie_${movie}
    SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/movies
    MAIN ${movie}
    OUTPUT ${ORLUNE_BENCH_SITE}/bench/${movie}.swf
    HEADER 400:300:60:FFFFFF)
  list(APPEND _bench_movies orlune_bench_movie_${movie})
endforeach()

set(_bench_page ${ORLUNE_BENCH_SITE}/chromium/index.html)
set(_bench_answers)
foreach(answer mark/first-fscommand mark/initialized report/roundtrip report/mapmove)
  list(APPEND _bench_answers ${ORLUNE_BENCH_SITE}/${answer})
endforeach()
add_custom_command(
  OUTPUT ${_bench_page} ${_bench_answers}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ORLUNE_BENCH_SITE}/chromium ${ORLUNE_BENCH_SITE}/mark
          ${ORLUNE_BENCH_SITE}/report
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_LIST_DIR}/chromium/index.html ${_bench_page}.part
  COMMAND ${CMAKE_COMMAND} -E rename ${_bench_page}.part ${_bench_page}
  COMMAND ${CMAKE_COMMAND} -E touch ${_bench_answers}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/chromium/index.html
  COMMENT "Laying out the benchmark site"
  VERBATIM)
add_custom_target(orlune_bench_site ALL DEPENDS ${_bench_page} ${_bench_answers})
add_dependencies(orlune_bench_site ${_bench_movies})

if(ORLUNE_BUILD_TESTS AND ORLUNE_HAXE)
  add_test(NAME bench_movie_stats
           COMMAND ${ORLUNE_HAXE} -cp ${CMAKE_CURRENT_LIST_DIR}/movies -cp ${CMAKE_CURRENT_LIST_DIR}/movies/tests
                   -main StatsTest --interp)
  set_tests_properties(bench_movie_stats PROPERTIES LABELS benchmarks)
endif()
