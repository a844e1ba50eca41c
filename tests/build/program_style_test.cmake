# The build reads a program's style from its logic's declaration, blanks anywhere between the words
# and marks, and stops with "cannot read the logic's signature" where no declaration reads as
# either style or they read as both: each scratch source below (no semicolons, which would split
# the list), read as program_style reads one (run as
# cmake -DSOURCE_DIR=... -DSCRATCH=... -DCASE=N -P program_style_test.cmake, one case a run, since a
# stopped configuration ends the script).
cmake_minimum_required(VERSION 3.25)
include(${SOURCE_DIR}/cmake/program_style.cmake)
set(sources
  "void camps_direct(console::LineConsole& con) {"
  "void camps_direct(console::LineConsole &con) {"
  "  void  camps_direct ( console :: LineConsole & con ) {"
  "int camps_direct(console::StreamConsole& con) {"
  "int camps_direct(console::LineConsole& con) {"
  "void camps_direct(\n    console::LineConsole& con) {"
  "void camps_direct(console::LineConsole& con) {\nint camps_direct(console::StreamConsole& con) {")
set(expected line line line stream "" "" "")
list(GET sources ${CASE} source)
list(GET expected ${CASE} style)
file(WRITE ${SCRATCH}/camps-direct-${CASE}.cpp "// a scratch program\n${source}\n")
program_style(camps-direct ${SCRATCH}/camps-direct-${CASE}.cpp found)
if(NOT found STREQUAL style)
  message(FATAL_ERROR "program_style read \"${found}\" from \"${source}\", where \"${style}\" is right")
endif()
