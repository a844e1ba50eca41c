# The page's browser tests as ctest tests, one for each web/tests/browser/*.test.mjs, each run as
# `node --test FILE`:
#
#   include(${PROJECT_SOURCE_DIR}/web/tests/browser/browser_tests.cmake)
#   console_add_browser_tests(NODE <node> SITE <site dir> SINGLE <single file.html>
#                             SHOTS <screenshots dir> CASE_TABLES <case table rows dir>
#                             [FIXTURES <fixtures the tests need, e.g. the site and the rows>])
#
# A file whose whole suite cannot run here (no site, no browser, no case table rows) ends as
# skipped, with its reason in the output.
function(console_add_browser_tests)
  cmake_parse_arguments(ARG "" "NODE;SITE;SINGLE;SHOTS;CASE_TABLES" "FIXTURES" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/*.test.mjs")
  foreach(test_file IN LISTS tests)
    get_filename_component(name "${test_file}" NAME)
    string(REGEX REPLACE "\\.test\\.mjs$" "" name "${name}")
    add_test(NAME web_browser_${name} COMMAND "${ARG_NODE}" --test "${test_file}"
             WORKING_DIRECTORY "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../..")
    set_tests_properties(web_browser_${name} PROPERTIES
      ENVIRONMENT "CONSOLE_WEB_SITE=${ARG_SITE};CONSOLE_WEB_SINGLE=${ARG_SINGLE};CONSOLE_WEB_SHOTS=${ARG_SHOTS};CONSOLE_CASE_TABLES=${ARG_CASE_TABLES}"
      TIMEOUT 900
      RUN_SERIAL TRUE
      SKIP_REGULAR_EXPRESSION "# SKIP (CONSOLE_WEB_SITE names|CONSOLE_CASE_TABLES names|/usr/bin/[a-z-]+ is not installed)")
    if(ARG_FIXTURES)
      set_tests_properties(web_browser_${name} PROPERTIES FIXTURES_REQUIRED "${ARG_FIXTURES}")
    endif()
  endforeach()
endfunction()
