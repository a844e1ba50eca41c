# The documents every install carries, and the Debian package (cpack -G DEB, or the `package`
# workflow preset), or for Windows the zip. The Debian package's copyright file comes from LICENSE
# and its changelog from CHANGELOG.md, so neither has a second copy to keep in step.
include(GNUInstallDirs)

set(CONSOLE_PROGRAMS_MAINTAINER "console-programs maintainers <maintainers@example.org>"
    CACHE STRING "The package's maintainer, as a name and a mail address")
option(CONSOLE_STRIP_COMMENTS "Remove the .comment and .note sections from the installed programs, as Debian's strip step does" OFF)

set(package_dir ${CMAKE_BINARY_DIR}/package)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/CHANGELOG.md)

# weekday(year month day out): the English day name, by Sakamoto's rule, for the changelog's dates.
function(weekday year month day out)
  set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
  math(EXPR index "${month} - 1")
  list(GET offsets ${index} offset)
  if(month LESS 3)
    math(EXPR year "${year} - 1")
  endif()
  math(EXPR n "(${year} + ${year} / 4 - ${year} / 100 + ${year} / 400 + ${offset} + ${day}) % 7")
  set(names Sun Mon Tue Wed Thu Fri Sat)
  list(GET names ${n} name)
  set(${out} ${name} PARENT_SCOPE)
endfunction()

# copyright: LICENSE in the machine-readable copyright format, its lines indented, blank ones as " .".
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
string(STRIP "${license}" license)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)" holder "${license}")
set(holder "${CMAKE_MATCH_1}")
string(REGEX REPLACE "^[^\n]*\n\n[^\n]*\n\n" "" license_terms "${license}")  # title and holder
string(REPLACE "\n\n" "\n.\n" license_terms "${license_terms}")
string(REPLACE "\n" "\n " license_terms "${license_terms}")
file(WRITE ${package_dir}/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${PROJECT_NAME}

Files: *
Copyright: ${holder}
License: Expat
 ${license_terms}
")

# changelog.Debian.gz: every "## VERSION (YYYY-MM-DD)" section of CHANGELOG.md as a Debian
# changelog entry. CHANGELOG.md itself is the upstream changelog, changelog.gz.
file(STRINGS ${PROJECT_SOURCE_DIR}/CHANGELOG.md changelog_lines)
set(changelog "")
set(entry_open FALSE)
set(latest_version "")
foreach(line IN LISTS changelog_lines)
  if(line MATCHES "^## ([^ ]+) \\(([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])\\)$")
    set(version ${CMAKE_MATCH_1})
    set(date_year ${CMAKE_MATCH_2})
    set(date_month ${CMAKE_MATCH_3})
    set(date_day ${CMAKE_MATCH_4})
    if(entry_open)
      string(APPEND changelog "${entry_trailer}")
    endif()
    if(latest_version STREQUAL "")
      set(latest_version ${version})
    endif()
    math(EXPR month_index "${date_month} - 1")
    math(EXPR day_number "${date_day}")
    set(month_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(GET month_names ${month_index} month_name)
    weekday(${date_year} ${date_month} ${day_number} day_name)
    string(APPEND changelog "${PROJECT_NAME} (${version}) unstable; urgency=medium\n\n")
    set(entry_trailer "\n -- ${CONSOLE_PROGRAMS_MAINTAINER}  ${day_name}, ${date_day} ${month_name} ${date_year} 00:00:00 +0000\n\n")
    set(entry_open TRUE)
  elseif(entry_open AND line MATCHES "^- (.*)$")
    string(APPEND changelog "  * ${CMAKE_MATCH_1}\n")
  elseif(entry_open AND line MATCHES "^  (.*)$")
    string(APPEND changelog "    ${CMAKE_MATCH_1}\n")
  endif()
endforeach()
if(NOT entry_open)
  message(FATAL_ERROR "CHANGELOG.md has no release section \"## VERSION (YYYY-MM-DD)\"")
endif()
if(NOT latest_version STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "CHANGELOG.md's newest release is ${latest_version}, the project's version ${PROJECT_VERSION}")
endif()
string(APPEND changelog "${entry_trailer}")
string(STRIP "${changelog}" changelog)
file(WRITE ${package_dir}/changelog.Debian "${changelog}\n")
# -n: no name or time stamp in the compressed files, so the package is the same from build to build.
execute_process(COMMAND gzip -9nc ${package_dir}/changelog.Debian
  OUTPUT_FILE ${package_dir}/changelog.Debian.gz COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/CHANGELOG.md
  OUTPUT_FILE ${package_dir}/changelog.gz COMMAND_ERROR_IS_FATAL ANY)

set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR ${PROJECT_NAME})
set(CPACK_PACKAGE_CONTACT "${CONSOLE_PROGRAMS_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small console programs for Morse, festival, camps and string-cost tasks")

# The Windows zip (cpack -G ZIP, or the `windows` workflow preset): bin\*.exe without their debug
# sections, and beside bin\ a README.txt for a Windows user, README.md, NOTES.md, LICENSE.txt, the
# changes and the examples' inputs and outputs; the text files of Windows' own kind with CR LF line ends.
# The debug information goes into a zip of its own, bin\NAME.debug for each program, which gdb
# finds beside NAME.exe by the .gnu_debuglink section that the stripped program keeps.
if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  if(NOT CMAKE_OBJCOPY)
    message(FATAL_ERROR "The Windows zip needs objcopy (binutils-mingw-w64-x86-64)")
  endif()
  configure_file(packaging/windows-readme.txt ${package_dir}/README.txt @ONLY NEWLINE_STYLE CRLF)
  configure_file(LICENSE ${package_dir}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${package_dir}/README.txt ${package_dir}/LICENSE.txt README.md NOTES.md CHANGELOG.md DESTINATION .)
  install(DIRECTORY examples/ DESTINATION examples FILES_MATCHING PATTERN "*.txt" PATTERN "*.out")
  get_property(installed_programs GLOBAL PROPERTY CONSOLE_PROGRAMS)
  set(debug_files "")
  foreach(program IN LISTS installed_programs)
    set(debug_file ${package_dir}/debug/${program}.debug)
    add_custom_command(OUTPUT ${debug_file}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${package_dir}/debug
      COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:${program}> ${debug_file}
      DEPENDS ${program}
      COMMENT "The debug information of ${program}.exe"
      VERBATIM)
    list(APPEND debug_files ${debug_file})
    # Run after the program's own install rule: the installed copy loses its debug sections and
    # names the file that holds them.
    set(installed "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}${CMAKE_EXECUTABLE_SUFFIX}")
    install(CODE "execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --strip-all --add-gnu-debuglink=${debug_file}
  \"${installed}\" COMMAND_ERROR_IS_FATAL ANY)")
  endforeach()
  add_custom_target(debug_files ALL DEPENDS ${debug_files})
  install(FILES ${debug_files} DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT debug)
  # One zip a component: the programs and documents (CMake's default component), and the debug
  # information.
  set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
  set(CPACK_COMPONENTS_ALL Unspecified debug)
  set(CPACK_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION}-win64)
  set(CPACK_ARCHIVE_UNSPECIFIED_FILE_NAME ${CPACK_PACKAGE_FILE_NAME})
  set(CPACK_ARCHIVE_DEBUG_FILE_NAME ${CPACK_PACKAGE_FILE_NAME}-debug)
  set(CPACK_GENERATOR ZIP)
  include(CPack)
  return()
endif()

# The documents as Debian lays them out: the changelogs compressed, the README (which the help and
# the manual pages name) and the programs' notes beside it as they are, the examples that they
# point to, and no HACKING.md, which is for those who work on the sources. lintian reads the
# overrides of its tags that are wrong about this package from share/lintian/overrides, each with
# its reason; an installation that is no package has no use for them.
install(FILES README.md NOTES.md ${package_dir}/copyright ${package_dir}/changelog.gz ${package_dir}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY examples/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples FILES_MATCHING PATTERN "*.txt" PATTERN "*.out")
# The overrides are the package's alone (component debian, which cmake --install leaves out): cpack
# installs that component beside the rest.
install(FILES packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides
        RENAME ${PROJECT_NAME} COMPONENT debian EXCLUDE_FROM_ALL)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};ALL;/;${CMAKE_BINARY_DIR};${PROJECT_NAME};debian;/")

# The compilers' names (.comment, and a .note section where an object brings one) go; the build-id
# note stays, since the debug symbols are found by it. Run after the programs' own install rules.
if(CONSOLE_STRIP_COMMENTS)
  if(NOT CMAKE_OBJCOPY)
    message(FATAL_ERROR "CONSOLE_STRIP_COMMENTS needs objcopy (binutils)")
  endif()
  get_property(installed_programs GLOBAL PROPERTY CONSOLE_PROGRAMS)
  foreach(program IN LISTS installed_programs)
    install(CODE "execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}${CMAKE_EXECUTABLE_SUFFIX}\"
  COMMAND_ERROR_IS_FATAL ANY)")
  endforeach()
endif()
# The extended description; CPack puts the summary above it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Programs that answer four tasks of a programming competition, each reading
plain text on standard input and writing its answer on standard output:
Morse encoders of a line, a word or a text; the best festival site for a
target, by a scan or by a stream of queries, and a prompted income
calculation; the camps of agents from friend and enemy records, by sets,
colouring, walking the relations or direct lookup; and the cost of turning
one string into another.
.
Each writes, byte for byte, what its task's rules give, its arithmetic and
its run-time error report included, for judges and teachers replaying the
tasks and anyone checking answers against them. They read files with CR LF
line ends, or LF line ends with --lf.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Depends as dpkg-shlibdeps finds it from the libraries the programs link (none when static).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(NOT DPKG_SHLIBDEPS AND NOT STATIC_PROGRAMS)
  message(STATUS "dpkg-shlibdeps is not installed (apt-get install dpkg-dev): a Debian package made here has no Depends")
endif()
# With CPACK_DEBIAN_DEBUGINFO_PACKAGE (the package preset), cpack moves the debug symbols of the
# programs, built with -g and not stripped, into console-programs-dbgsym_VERSION_ARCH.ddeb under
# /usr/lib/debug/.build-id/, and strips the programs in the .deb; dbgsym_package.cmake mends it.
if(CPACK_DEBIAN_DEBUGINFO_PACKAGE)
  set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/dbgsym_package.cmake)
endif()
# The source both packages come from, by which lintian sees that the debug package's documents are
# the main package's.
set(CPACK_DEBIAN_PACKAGE_SOURCE ${PROJECT_NAME})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_GENERATOR DEB)
include(CPack)
