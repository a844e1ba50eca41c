# CONSOLE_COVERAGE: every compile and link with gcov's counters, and a target coverage-report that
# prints, with gcovr, the line and branch coverage of the console and the program folders that the
# tests run so far reached (the coverage workflow builds, runs the suite, then builds the report).
option(CONSOLE_COVERAGE "Compile with gcov counters and add the coverage-report target (needs gcovr)" OFF)
if(CONSOLE_COVERAGE)
  add_compile_options(--coverage)
  add_link_options(--coverage)
  find_program(GCOVR gcovr REQUIRED)
  set(covered "")
  foreach(folder console morse festival camps strings)
    list(APPEND covered --filter "${PROJECT_SOURCE_DIR}/${folder}/")
  endforeach()
  # Lines file by file, then branches file by file with the summary of both; the branches that only
  # an exception or the compiler's own code can take are left out.
  set(gcovr_run ${GCOVR} --root ${PROJECT_SOURCE_DIR} ${covered} --object-directory ${CMAKE_BINARY_DIR}
                --exclude-throw-branches --exclude-unreachable-branches)
  add_custom_target(coverage-report
    COMMAND ${gcovr_run}
    COMMAND ${gcovr_run} --branches --print-summary
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    COMMENT "Line and branch coverage of console/ and the program folders"
    VERBATIM)
endif()
