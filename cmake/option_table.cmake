# The console's option table, read from console/options.hpp (the one place it is written, where the
# argument parser reads it too), one row a line:
#   {"--name", &Options::member, "programs", "description"},   a mode option
#   {"--name", nullptr, "every", "description"},                --help and --version
# "programs" is "every" or the programs, separated by blanks, that take the option: the one place
# that says so, which the argument parser reads too. Reading it defines, in the table's order:
#   CONSOLE_MODE_OPTIONS       the mode options;
#   CONSOLE_QUESTIONS          the options the console answers on their own (--help, --version);
#   CONSOLE_OPTION_<name>_PROGRAMS, CONSOLE_OPTION_<name>_DESCRIPTION for each (<name> without --).
set(option_table_file ${PROJECT_SOURCE_DIR}/console/options.hpp)
if(NOT CMAKE_SCRIPT_MODE_FILE)  # a script (the notes' test) reads it without a build
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${option_table_file})
endif()

file(STRINGS ${option_table_file} option_table_lines)
set(CONSOLE_MODE_OPTIONS "")
set(CONSOLE_QUESTIONS "")
set(in_table FALSE)
foreach(line IN LISTS option_table_lines)
  if(line MATCHES "option_table\\[\\] = {$")
    set(in_table TRUE)
  elseif(in_table AND line MATCHES "^};$")
    set(in_table FALSE)
  elseif(in_table AND NOT line MATCHES "^ *//")
    if(NOT line MATCHES "^ *{\"--([a-z][a-z-]*)\", +(&Options::[a-z_]+|nullptr), +\"([a-z -]+)\", +\"([^\"]+)\"},$")
      message(FATAL_ERROR "console/options.hpp: a row of option_table that the build cannot read "
                          "(one row a line, {\"--name\", &Options::member or nullptr, \"programs\", \"description\"}):\n${line}")
    endif()
    set(option --${CMAKE_MATCH_1})
    set(key ${CMAKE_MATCH_1})
    set(sets "${CMAKE_MATCH_2}")
    set(programs "${CMAKE_MATCH_3}")
    set(CONSOLE_OPTION_${key}_DESCRIPTION "${CMAKE_MATCH_4}")
    if(option IN_LIST CONSOLE_MODE_OPTIONS OR option IN_LIST CONSOLE_QUESTIONS)
      message(FATAL_ERROR "console/options.hpp: option_table has two rows for ${option}")
    endif()
    if(sets STREQUAL "nullptr")
      if(NOT programs STREQUAL "every")
        message(FATAL_ERROR "console/options.hpp: ${option} is answered by the console for every program, "
                            "so its row's programs are \"every\", not \"${programs}\"")
      endif()
      list(APPEND CONSOLE_QUESTIONS ${option})
    else()
      list(APPEND CONSOLE_MODE_OPTIONS ${option})
    endif()
    string(REPLACE " " ";" CONSOLE_OPTION_${key}_PROGRAMS "${programs}")
  endif()
endforeach()
if(CONSOLE_MODE_OPTIONS STREQUAL "" OR CONSOLE_QUESTIONS STREQUAL "")
  message(FATAL_ERROR "console/options.hpp: the build found no option_table rows to read")
endif()

# program_options(name out): the mode options program name takes, in the table's order.
function(program_options name out)
  set(options "")
  foreach(option IN LISTS CONSOLE_MODE_OPTIONS)
    string(REGEX REPLACE "^--" "" key "${option}")
    if("every" IN_LIST CONSOLE_OPTION_${key}_PROGRAMS OR name IN_LIST CONSOLE_OPTION_${key}_PROGRAMS)
      list(APPEND options ${option})
    endif()
  endforeach()
  set(${out} "${options}" PARENT_SCOPE)
endfunction()

# check_option_programs(): stops the configuration when a row names a program that the build has
# not registered (add_program), which would leave the option to no program.
function(check_option_programs)
  get_property(programs GLOBAL PROPERTY CONSOLE_PROGRAMS)
  foreach(option IN LISTS CONSOLE_MODE_OPTIONS)
    string(REGEX REPLACE "^--" "" key "${option}")
    foreach(program IN LISTS CONSOLE_OPTION_${key}_PROGRAMS)
      if(NOT program STREQUAL "every" AND NOT program IN_LIST programs)
        message(FATAL_ERROR "console/options.hpp: the row of ${option} names ${program}, which no add_program line "
                            "registers")
      endif()
    endforeach()
  endforeach()
endfunction()
