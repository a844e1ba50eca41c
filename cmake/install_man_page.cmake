# Installs one man page, run by `cmake --install` (and so by cpack) for each page that man_install
# names: the page that man_write left with the mark @CONSOLE_DOCDIR@, the mark replaced by the
# documentation folder of the installation being made (the install-time CMAKE_INSTALL_PREFIX and
# the configured CMAKE_INSTALL_DOCDIR), compressed without a time stamp into the man folder of its
# section. Given: console_man_page (the page's path without .in), console_man_section,
# console_docdir, console_mandir and console_gzip.
set(docdir "${console_docdir}")
if(NOT IS_ABSOLUTE "${docdir}")
  set(docdir "${CMAKE_INSTALL_PREFIX}/${docdir}")
endif()
string(REPLACE "\\" "\\e" docdir "${docdir}")
string(REPLACE "-" "\\-" docdir "${docdir}")
file(READ "${console_man_page}.in" page)
string(REPLACE "@CONSOLE_DOCDIR@" "${docdir}" page "${page}")
get_filename_component(name "${console_man_page}" NAME)
get_filename_component(folder "${console_man_page}" DIRECTORY)
set(installed "${folder}/installed/${name}")
file(WRITE "${installed}" "${page}")
execute_process(COMMAND "${console_gzip}" -9nf "${installed}" COMMAND_ERROR_IS_FATAL ANY)
set(mandir "${console_mandir}")
if(NOT IS_ABSOLUTE "${mandir}")
  set(mandir "${CMAKE_INSTALL_PREFIX}/${mandir}")
endif()
file(INSTALL DESTINATION "${mandir}/man${console_man_section}" TYPE FILE FILES "${installed}.gz")
