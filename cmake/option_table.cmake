# The console's option table, read from console/options.hpp (the one place it is written, where the
# argument parser reads it too), one row a line:
#   {"--name", &Options::member, "programs", "description"},   a mode option
#   {"--name", nullptr, "every", "description"},                --help and --version
# "programs" is "every" (each program takes it without naming it) or the programs, separated by
# blanks, that may name it in add_program's OPTIONS. Reading it defines, in the table's order:
#   CONSOLE_MODE_OPTIONS       the mode options;
#   CONSOLE_QUESTIONS          the options the console answers on their own (--help, --version);
#   CONSOLE_OPTION_<name>_PROGRAMS, CONSOLE_OPTION_<name>_DESCRIPTION for each (<name> without --).
set(option_table_file ${PROJECT_SOURCE_DIR}/console/options.hpp)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${option_table_file})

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

# program_options(name given out): the mode options program name takes, in the table's order: those
# of every program and those of given (its add_program OPTIONS). A word of given that the table does
# not have, or does not let name take, stops the configuration.
function(program_options name given out)
  foreach(option IN LISTS given)
    string(REGEX REPLACE "^--" "" key "${option}")
    if(NOT option IN_LIST CONSOLE_MODE_OPTIONS)
      if(option IN_LIST CONSOLE_QUESTIONS)
        message(FATAL_ERROR "${name}: OPTIONS names ${option}, which the console answers for every program")
      endif()
      message(FATAL_ERROR "${name}: OPTIONS names ${option}, which the option table (console/options.hpp) "
                          "does not have: give it a row there")
    endif()
    if("every" IN_LIST CONSOLE_OPTION_${key}_PROGRAMS)
      message(FATAL_ERROR "${name}: OPTIONS names ${option}, which every program takes without naming it")
    endif()
    if(NOT name IN_LIST CONSOLE_OPTION_${key}_PROGRAMS)
      list(JOIN CONSOLE_OPTION_${key}_PROGRAMS ", " allowed)
      message(FATAL_ERROR "${name}: OPTIONS names ${option}, which the option table (console/options.hpp) "
                          "gives only to ${allowed}")
    endif()
  endforeach()
  set(options "")
  foreach(option IN LISTS CONSOLE_MODE_OPTIONS)
    string(REGEX REPLACE "^--" "" key "${option}")
    if("every" IN_LIST CONSOLE_OPTION_${key}_PROGRAMS OR option IN_LIST given)
      list(APPEND options ${option})
    endif()
  endforeach()
  set(${out} "${options}" PARENT_SCOPE)
endfunction()
