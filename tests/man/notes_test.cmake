# A program's man page shows its section of NOTES.md as NOTES, and only that section: the pages
# rendered from the README and a scratch NOTES.md whose sections end at the next program's heading
# and at the next group's, and which link to a README heading; a program that NOTES.md has no
# section for gets a page without NOTES. CASE 1 puts a program's notes back into its README section
# under "#### NAME for maintainers", which stops the configuration (the test expects the message).
# usage: cmake -DSOURCE_DIR=... -DSCRATCH=... -DCASE=0|1 -P notes_test.cmake
cmake_minimum_required(VERSION 3.25)
set(PROJECT_SOURCE_DIR ${SOURCE_DIR})
set(PROJECT_NAME console-programs)
set(PROJECT_VERSION 0)
include(${SOURCE_DIR}/cmake/option_table.cmake)
include(${SOURCE_DIR}/cmake/man_page.cmake)

file(READ ${SOURCE_DIR}/README.md readme)
set(notes [=[# Notes for maintainers

Scratch notes.

## Festival site and income

### fest-scan

- Console: as [The screen-bound console](README.md#the-screen-bound-console-fest-scan) says.

### fest-queries

- Only the walk's note.

## Camps

### camps-sets

- Only the lists' note.
]=])

if(CASE EQUAL 1)
  string(REPLACE "\n### fest-queries\n" "\n#### fest-scan for maintainers\n\n- A note.\n\n### fest-queries\n" readme
                 "${readme}")
  program_options(fest-scan options)
  readme_program("${readme}" "${notes}" fest-scan "${options}" doc)
  message(FATAL_ERROR "the README section that holds its maintainers' notes was read as the user's")
endif()

# The page's NOTES section, up to the next section, or "" where it has none.
function(page_notes name out)
  program_options(${name} options)
  readme_program("${readme}" "${notes}" ${name} "${options}" doc)
  man_page(doc ${name} "${options}" ${SOURCE_DIR}/examples/${name}.txt /usr/share/doc/console-programs
           ${SCRATCH}/${name}.1)
  file(READ ${SCRATCH}/${name}.1 page)
  string(FIND "${page}" ".SH NOTES\n" at)
  if(at EQUAL -1)
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  string(SUBSTRING "${page}" ${at} -1 section)
  string(REGEX REPLACE "^(\\.SH NOTES\n[^\n]*(\n[^.][^\n]*|\n\\.[^S][^\n]*)*\n)\\.SH .*" "\\1" section "${section}")
  set(${out} "${section}" PARENT_SCOPE)
endfunction()

file(MAKE_DIRECTORY ${SCRATCH})
# Before the next program's heading, a link to the README shown as its text.
page_notes(fest-scan scan)
if(NOT scan STREQUAL ".SH NOTES\nConsole: as The screen\\-bound console says.\n")
  message(FATAL_ERROR "fest-scan's NOTES are not its section of NOTES.md:\n${scan}")
endif()
# Before the next group's heading.
page_notes(fest-queries queries)
if(NOT queries STREQUAL ".SH NOTES\nOnly the walk's note.\n")
  message(FATAL_ERROR "fest-queries' NOTES are not its section of NOTES.md:\n${queries}")
endif()
# No section: no NOTES, and no stop.
page_notes(camps-color color)
if(NOT color STREQUAL "")
  message(FATAL_ERROR "camps-color, which NOTES.md has no section for, has NOTES:\n${color}")
endif()
