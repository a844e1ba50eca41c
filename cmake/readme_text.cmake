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

# markdown_cell(row index out): the cell at index (0 for the first) of a Markdown table row
# "| a | b | c |", or "" past the last. Cells hold no " | ", as Markdown would need it escaped.
function(markdown_cell row index out)
  string(REGEX REPLACE "^\n?\\| " "" rest "${row}")
  string(REGEX REPLACE " ?\\|$" "" rest "${rest}")
  foreach(skipped RANGE ${index})
    if(skipped EQUAL index)
      break()
    endif()
    string(FIND "${rest}" " | " at)
    if(at EQUAL -1)
      set(${out} "" PARENT_SCOPE)
      return()
    endif()
    math(EXPR at "${at} + 3")
    string(SUBSTRING "${rest}" ${at} -1 rest)
  endforeach()
  string(FIND "${rest}" " | " at)
  if(NOT at EQUAL -1)
    string(SUBSTRING "${rest}" 0 ${at} rest)
  endif()
  set(${out} "${rest}" PARENT_SCOPE)
endfunction()

# readme_program_table(readme out): the README's table of programs, the first table whose first
# column is headed "program": its heading row, its rule and one row per program, each row with a
# line feed before it.
function(readme_program_table readme out)
  string(REGEX MATCH "\n\\| program \\|[^\n]*(\n\\|[^\n]*)*" table "${readme}")
  if(table STREQUAL "")
    message(FATAL_ERROR "README.md has no table of programs (a table whose first column is headed \"program\"): "
                        "every program has its row there")
  endif()
  set(${out} "${table}" PARENT_SCOPE)
endfunction()

# readme_program_cell(readme name column out): what the README's table of programs says of name in
# the column headed column (program, what it does, style, input, output).
function(readme_program_cell readme name column out)
  readme_program_table("${readme}" table)
  string(REGEX MATCH "^\n[^\n]*" heading "${table}")
  set(index 0)
  while(TRUE)
    markdown_cell("${heading}" ${index} title)
    if(title STREQUAL column)
      break()
    elseif(title STREQUAL "")
      message(FATAL_ERROR "README.md's table of programs has no column \"${column}\"")
    endif()
    math(EXPR index "${index} + 1")
  endwhile()
  string(REGEX MATCH "\n\\| `${name}` \\|[^\n]*" row "${table}")
  if(row STREQUAL "")
    message(FATAL_ERROR "README.md's table of programs has no row for `${name}`")
  endif()
  markdown_cell("${row}" ${index} cell)
  set(${out} "${cell}" PARENT_SCOPE)
endfunction()

# readme_summary(readme name out): the program's one-line summary, its "what it does" in the
# README's table of programs, without a full stop. It is the man page's NAME line, which apropos
# shows on its own, so it says what the program does without leaning on another row.
function(readme_summary readme name out)
  readme_program_cell("${readme}" ${name} "what it does" line)
  string(REGEX REPLACE "\\.$" "" line "${line}")
  set(${out} "${line}" PARENT_SCOPE)
endfunction()

# readme_part(readme heading out): the text under the README's heading line (such as
# "## The two consoles"), its subsections included, up to the next heading of the same or a higher
# level.
function(readme_part readme heading out)
  string(FIND "${readme}" "\n${heading}\n" start)
  if(start EQUAL -1)
    message(FATAL_ERROR "README.md has no heading \"${heading}\"")
  endif()
  string(LENGTH "\n${heading}\n" length)
  math(EXPR start "${start} + ${length}")
  string(SUBSTRING "${readme}" ${start} -1 rest)
  string(REGEX MATCH "^#+" marks "${heading}")
  set(end -1)
  set(higher "")
  string(LENGTH "${marks}" level)
  foreach(step RANGE 1 ${level})
    string(APPEND higher "#")
    string(FIND "${rest}" "\n${higher} " at)
    if(NOT at EQUAL -1 AND (end EQUAL -1 OR at LESS end))
      set(end ${at})
    endif()
  endforeach()
  string(SUBSTRING "${rest}" 0 ${end} part)
  string(STRIP "${part}" part)
  set(${out} "${part}" PARENT_SCOPE)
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
