# A program's documentation is its README.md section "### NAME": the part up to the heading
# "#### NAME for maintainers" is what a user needs (its --help and the body of its man page), the
# rest is the maintainers' notes. These functions take the section apart and render it as the
# help's plain text and as a man page; they use only CMake's string functions, so the build needs
# no documentation tool.

# readme_section(readme name out_user out_notes): the section "### name" of the README text, up to
# the next heading of level 2 or 3, split at its maintainers' heading. A section without that
# heading is all user part, with no notes.
function(readme_section readme name out_user out_notes)
  string(FIND "${readme}" "\n### ${name}\n" start)
  if(start EQUAL -1)
    message(FATAL_ERROR "README.md has no section \"### ${name}\": every program documents itself there")
  endif()
  string(LENGTH "\n### ${name}\n" heading)
  math(EXPR start "${start} + ${heading}")
  string(SUBSTRING "${readme}" ${start} -1 rest)
  string(FIND "${rest}" "\n## " end_major)
  string(FIND "${rest}" "\n### " end_minor)
  set(end -1)
  foreach(candidate ${end_major} ${end_minor})
    if(NOT candidate EQUAL -1 AND (end EQUAL -1 OR candidate LESS end))
      set(end ${candidate})
    endif()
  endforeach()
  string(SUBSTRING "${rest}" 0 ${end} section)
  set(notes "")
  string(FIND "${section}" "\n#### ${name} for maintainers\n" split)
  if(NOT split EQUAL -1)
    string(LENGTH "\n#### ${name} for maintainers\n" heading)
    math(EXPR after "${split} + ${heading}")
    string(SUBSTRING "${section}" ${after} -1 notes)
    string(SUBSTRING "${section}" 0 ${split} section)
  endif()
  string(STRIP "${section}" section)
  string(STRIP "${notes}" notes)
  set(${out_user} "${section}" PARENT_SCOPE)
  set(${out_notes} "${notes}" PARENT_SCOPE)
endfunction()

# readme_summary(readme name out): the program's line in the README's opening list
# ("- `name`: what it does."), joined into one line and without its full stop.
function(readme_summary readme name out)
  string(REGEX MATCH "\n- `${name}`: [^\n]*(\n  [^\n]*)*" line "${readme}")
  if(line STREQUAL "")
    message(FATAL_ERROR "README.md's opening list names no `${name}`")
  endif()
  string(REGEX REPLACE "^\n- `${name}`: " "" line "${line}")
  string(REGEX REPLACE "\n +" " " line "${line}")
  string(REGEX REPLACE "\\.$" "" line "${line}")
  set(${out} "${line}" PARENT_SCOPE)
endfunction()

# readme_group(readme name out): the programs whose sections stand under the same "## " heading as
# name's, name included, in README order.
function(readme_group readme name out)
  string(FIND "${readme}" "\n### ${name}\n" at)
  string(SUBSTRING "${readme}" 0 ${at} before)
  string(FIND "${before}" "\n## " group_start REVERSE)
  string(SUBSTRING "${readme}" ${group_start} -1 group)
  string(SUBSTRING "${group}" 1 -1 group)
  string(FIND "${group}" "\n## " group_end)
  string(SUBSTRING "${group}" 0 ${group_end} group)
  string(REGEX MATCHALL "\n### [a-z-]+\n" headings "${group}")
  set(programs "")
  foreach(heading IN LISTS headings)
    string(REGEX REPLACE "\n### ([a-z-]+)\n" "\\1" program "${heading}")
    list(APPEND programs ${program})
  endforeach()
  set(${out} "${programs}" PARENT_SCOPE)
endfunction()

# example_as_command(text name example_file options out): the user part with its example file's
# code block replaced by one printf command that feeds exactly that file's bytes, so that the help
# fits a screen and the example can be pasted into a shell. A program with the option --batch is
# given it there: without it the program would read its terminal, not the pipe.
function(example_as_command text name example_file options out)
  string(REGEX MATCH "\n\n  ```\n([^`]*)  ```\n\n" block "${text}")
  if(block STREQUAL "")
    set(${out} "${text}" PARENT_SCOPE)
    return()
  endif()
  file(READ ${example_file} hex HEX)
  string(REGEX MATCHALL ".." bytes "${hex}")
  set(escaped "")
  foreach(byte IN LISTS bytes)
    if(byte STREQUAL "0d")
      string(APPEND escaped "\\r")
    elseif(byte STREQUAL "0a")
      string(APPEND escaped "\\n")
    elseif(byte STREQUAL "09")
      string(APPEND escaped "\\t")
    elseif(byte STREQUAL "5c")
      string(APPEND escaped "\\\\")
    elseif(byte STREQUAL "25")
      string(APPEND escaped "%%")
    elseif(byte STREQUAL "27")
      string(APPEND escaped "'\\''")
    elseif(byte STREQUAL "60" OR byte STRLESS "20" OR byte STRGREATER "7e")
      # A backtick would end the command's code span; other bytes outside printable ASCII go as
      # printf's octal escapes.
      math(EXPR value "0x${byte}")
      math(EXPR d1 "${value} / 64")
      math(EXPR d2 "${value} / 8 % 8")
      math(EXPR d3 "${value} % 8")
      string(APPEND escaped "\\${d1}${d2}${d3}")
    else()
      math(EXPR value "0x${byte}")
      string(ASCII ${value} char)
      string(APPEND escaped "${char}")
    endif()
  endforeach()
  set(command "printf '${escaped}' | ${name}")
  if("--batch" IN_LIST options)
    string(APPEND command " --batch")
  endif()
  string(REPLACE "${block}" "\n  `${command}`\n" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# program_usage(name options out): the usage lines that head --help, options being the program's
# mode options (a list such as --lf;--batch), then the questions of the option table.
function(program_usage name options out)
  set(usage "Usage: ${name}")
  foreach(option IN LISTS options)
    string(APPEND usage " [${option}]")
  endforeach()
  list(JOIN CONSOLE_QUESTIONS " | " questions)
  string(APPEND usage " < FILE\n       ${name} ${questions}\n")
  set(${out} "${usage}" PARENT_SCOPE)
endfunction()

# readme_options(user name options out): the user part with its Options bullet describing each of
# the program's mode options: one that the bullet does not describe (as "`--name`: ..." at its head
# or at the head of an item under it) is added as an item with the option table's line for it. A
# bullet that describes an option the program does not take stops the configuration, and so does a
# user part without an Options bullet.
function(readme_options user name options out)
  string(FIND "${user}" "\n- Options:" start)
  if(start EQUAL -1)
    message(FATAL_ERROR "README.md section \"${name}\" has no \"- Options:\" bullet: it names every option the "
                        "program takes")
  endif()
  math(EXPR start "${start} + 1")
  string(SUBSTRING "${user}" ${start} -1 bullet)
  string(FIND "${bullet}" "\n- " end)
  string(SUBSTRING "${bullet}" 0 ${end} bullet)
  string(REGEX MATCHALL "(^- Options:|\n +-) `--[a-z][a-z-]*`:" heads "${bullet}")
  set(described "")
  foreach(head IN LISTS heads)
    string(REGEX REPLACE ".*`(--[a-z][a-z-]*)`:$" "\\1" option "${head}")
    if(NOT option IN_LIST options)
      message(FATAL_ERROR "README.md section \"${name}\" describes ${option} under Options, which ${name} does not "
                          "take (add_program's OPTIONS and console/options.hpp)")
    endif()
    list(APPEND described ${option})
  endforeach()
  set(completed "${bullet}")
  foreach(option IN LISTS options)
    if(NOT option IN_LIST described)
      string(REGEX REPLACE "^--" "" key "${option}")
      string(APPEND completed "\n  - `${option}`: ${CONSOLE_OPTION_${key}_DESCRIPTION}")
    endif()
  endforeach()
  string(REPLACE "${bullet}" "${completed}" user "${user}")
  set(${out} "${user}" PARENT_SCOPE)
endfunction()
