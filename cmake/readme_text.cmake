# A program's documentation is its README.md section "### NAME": the part up to the heading
# "#### NAME for maintainers" is what a user needs (the body of its man page), the rest is the
# maintainers' notes; the user part's first bullet, "- In brief (`NAME --help`):", is its short
# form, which --help shows with the first paragraph. These functions take the section apart and
# render it as the help's plain text and as a man page; they use only CMake's string functions, so
# the build needs no documentation tool.

# readme_section(readme name out_user out_notes): the section "### name" of the README text, up to
# the next heading of level 2 or 3, split at its maintainers' heading, the user part without its
# short form (readme_brief). A section without that heading is all user part, with no notes.
function(readme_section readme name out_user out_notes)
  readme_section_parts("${readme}" ${name} user brief notes)
  set(${out_user} "${user}" PARENT_SCOPE)
  set(${out_notes} "${notes}" PARENT_SCOPE)
endfunction()

# readme_brief(readme name out_items): the items of the section's short form, each as one line of
# its Markdown text, as a list of help_lines. A section without it stops the configuration.
function(readme_brief readme name out_items)
  readme_section_parts("${readme}" ${name} user brief notes)
  set(${out_items} "${brief}" PARENT_SCOPE)
endfunction()

# readme_section_parts(readme name out_user out_brief out_notes): the section in its three parts.
function(readme_section_parts readme name out_user out_brief out_notes)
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
  split_brief("${section}" ${name} brief section)
  set(${out_user} "${section}" PARENT_SCOPE)
  set(${out_brief} "${brief}" PARENT_SCOPE)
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

# ---- The help ----------------------------------------------------------------------------------
# --help is the short form of the section: its first paragraph (what the program does), then the
# items of its bullet "- In brief (`NAME --help`):", the program's options and its example, as plain
# text of at most 79 columns.

# Stand-ins for the characters that CMake's lists would take apart (a backslash escapes the
# semicolon after it), while lines or words are in a list.
string(ASCII 2 help_semicolon)
string(ASCII 3 help_open_bracket)
string(ASCII 4 help_close_bracket)
string(ASCII 5 help_backslash)

# help_lines(text out): the lines of text as a list whose items hold the stand-ins;
# help_line(item out) gives one back as it was.
function(help_lines text out)
  string(REPLACE "\\" "${help_backslash}" text "${text}")
  string(REPLACE ";" "${help_semicolon}" text "${text}")
  string(REPLACE "[" "${help_open_bracket}" text "${text}")
  string(REPLACE "]" "${help_close_bracket}" text "${text}")
  string(REPLACE "\n" ";" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
function(help_line item out)
  string(REPLACE "${help_backslash}" "\\" item "${item}")
  string(REPLACE "${help_semicolon}" ";" item "${item}")
  string(REPLACE "${help_open_bracket}" "[" item "${item}")
  string(REPLACE "${help_close_bracket}" "]" item "${item}")
  set(${out} "${item}" PARENT_SCOPE)
endfunction()

# split_brief(user name out_items out_user): the items of the user part's bullet
# "- In brief (`name --help`):" (see readme_brief), and the user part without that bullet.
function(split_brief user name out_items out_user)
  set(head "- In brief (`${name} --help`):")
  string(FIND "\n${user}\n" "\n${head}\n" start)
  if(start EQUAL -1)
    message(FATAL_ERROR "README.md section \"${name}\" has no bullet \"${head}\": its items are what --help "
                        "shows, besides the first paragraph, the options and the example (HACKING.md)")
  endif()
  string(LENGTH "${head}" head_length)
  math(EXPR body "${start} + ${head_length}")
  string(SUBSTRING "${user}" ${body} -1 rest)
  string(FIND "${rest}" "\n- " end)
  if(end EQUAL -1)
    string(LENGTH "${rest}" end)
  endif()
  string(SUBSTRING "${rest}" 0 ${end} brief)
  string(SUBSTRING "${rest}" ${end} -1 after)
  string(SUBSTRING "${user}" 0 ${start} before)
  string(REGEX REPLACE "\n$" "" before "${before}")
  string(STRIP "${before}${after}" without)
  # One item a line: an item's further lines join it.
  string(REGEX REPLACE "\n    +" " " brief "${brief}")
  string(REGEX REPLACE "(^|\n)  - " "\\1" brief "${brief}")
  string(STRIP "${brief}" brief)
  if(brief STREQUAL "" OR brief MATCHES "(^|\n)[ ]")
    message(FATAL_ERROR "README.md section \"${name}\": the items under \"${head}\" are bullets \"  - \", "
                        "one level deep")
  endif()
  help_lines("${brief}" items)
  set(${out_items} "${items}" PARENT_SCOPE)
  set(${out_user} "${without}" PARENT_SCOPE)
endfunction()

# plain_text(text out): Markdown's inline marks removed: `code` and **bold** as their text,
# [links](#anchor) as their text.
function(plain_text text out)
  string(REGEX REPLACE "\\*\\*([^*]+)\\*\\*" "\\1" text "${text}")
  string(REGEX REPLACE "`([^`]*)`" "\\1" text "${text}")
  string(REGEX REPLACE "\\[([^]\n]*)\\]\\(#[^)\n]*\\)" "\\1" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# fold_text(text width indent out): one paragraph (its line ends as blanks) folded at blanks into
# lines of at most width columns, the lines after the first indented by indent blanks. A word wider
# than a line stands on a line of its own.
function(fold_text text width indent out)
  string(REGEX REPLACE "[ \n]+" " " text "${text}")
  string(STRIP "${text}" text)
  string(REPEAT " " ${indent} margin)
  help_lines("${text}" text)
  string(REPLACE " " ";" words "${text}")
  set(folded "")
  set(line "")
  foreach(word IN LISTS words)
    if(line STREQUAL "")
      set(line "${word}")
      continue()
    endif()
    string(LENGTH "${line} ${word}" length)
    if(length GREATER width)
      string(APPEND folded "${line}\n")
      set(line "${margin}${word}")
    else()
      string(APPEND line " ${word}")
    endif()
  endforeach()
  string(APPEND folded "${line}")
  help_line("${folded}" folded)
  set(${out} "${folded}" PARENT_SCOPE)
endfunction()

# help_example(user name width examples out): the user part's example as the help shows it, or
# nothing when it cannot fit the width (the man page shows it whole). The example is the Example
# bullet's "`COMMAND` writes `OUTPUT`", after example_as_command has made a command of an example
# file: "Example: COMMAND" and an indented "writes OUTPUT", the command on a line of its own when it
# is too wide for the first, and in two lines ending in "|" (which still paste as one) when it is
# too wide for one. An example file's printf command that is too wide for a line of its own is
# shown as the program reading the file, installed in the folder examples.
function(help_example user name width examples out)
  set(${out} "" PARENT_SCOPE)
  string(REGEX MATCH "\n- Example[^\n]*(\n  [^\n]*|\n)*" bullet "\n${user}")
  string(REGEX MATCH "`((printf '([^'\\\\]|\\\\.)*'|echo [^ `|]+) \\| ${name}( --[a-z-]+)*)`[ \n]+writes[ \n]+`([^`]*)`"
         found "${bullet}")
  if(found STREQUAL "")
    message(FATAL_ERROR "README.md section \"${name}\": the Example bullet shows no \"`COMMAND | ${name}` writes `OUTPUT`\"")
  endif()
  set(command "${CMAKE_MATCH_1}")
  set(feed "${CMAKE_MATCH_2}")
  set(output "${CMAKE_MATCH_5}")
  string(REPLACE "${feed} | " "" program "${command}")
  string(LENGTH "  writes ${output}" output_length)
  if(output_length GREATER width)
    return()
  endif()
  string(LENGTH "Example: ${command}" inline_length)
  string(LENGTH "  ${command}" own_line_length)
  string(LENGTH "  ${feed} |" feed_length)
  if(NOT inline_length GREATER width)
    set(example "Example: ${command}")
  elseif(NOT own_line_length GREATER width)
    set(example "Example:\n  ${command}")
  elseif(NOT feed_length GREATER width)
    set(example "Example:\n  ${feed} |\n    ${program}")
  elseif(bullet MATCHES "^\n- Example \\(`examples/${name}\\.txt`")
    set(example "Example: ${program} < ${examples}${name}.txt")
    string(LENGTH "${example}" length)
    if(length GREATER width)
      set(example "Example:\n  ${program} < ${examples}${name}.txt")
    endif()
  else()
    return()
  endif()
  set(${out} "${example}\n  writes ${output}" PARENT_SCOPE)
endfunction()

# help_options(items name options width out): the help's block of the program's mode options, each
# with the description that an item "`--name`: what it does" of the brief gives it, or else with the
# option table's line. An item about an option the program does not take stops the configuration.
function(help_options items name options width out)
  set(column 0)
  foreach(option IN LISTS options)
    string(LENGTH "${option}" length)
    if(length GREATER column)
      set(column ${length})
    endif()
    string(REGEX REPLACE "^--" "" key "${option}")
    set(description_${key} "${CONSOLE_OPTION_${key}_DESCRIPTION}")
  endforeach()
  foreach(item IN LISTS items)
    help_line("${item}" item)
    if(item MATCHES "^`(--[a-z][a-z-]*)`: (.*)$")
      set(option "${CMAKE_MATCH_1}")
      set(description "${CMAKE_MATCH_2}")
      if(NOT option IN_LIST options)
        message(FATAL_ERROR "README.md section \"${name}\" describes ${option} under \"In brief\", which ${name} "
                            "does not take (add_program's OPTIONS and console/options.hpp)")
      endif()
      string(REGEX REPLACE "^--" "" key "${option}")
      set(description_${key} "${description}")
    endif()
  endforeach()
  math(EXPR column "${column} + 4")  # two blanks before the option and at least two after it
  math(EXPR text_width "${width} - ${column}")
  string(REPEAT " " ${column} margin)
  set(block "Options:")
  foreach(option IN LISTS options)
    string(REGEX REPLACE "^--" "" key "${option}")
    plain_text("${description_${key}}" text)
    fold_text("${text}" ${text_width} 0 text)
    string(REPLACE "\n" "\n${margin}" text "${text}")
    string(LENGTH "  ${option}" length)
    math(EXPR padding "${column} - ${length}")
    string(REPEAT " " ${padding} pad)
    string(APPEND block "\n  ${option}${pad}${text}")
  endforeach()
  set(${out} "${block}" PARENT_SCOPE)
endfunction()

# program_help(user items name options examples pointer out): what --help writes after the usage
# lines and a blank line, from the program's user part (readme_section) with its example as a
# command (example_as_command) and its short form's items (readme_brief): the first paragraph; the
# items up to "Exit status", the options
# and the example; the item "Exit status" and any after it; then the pointer to the documentation.
# Each part is plain text folded at 79 columns, a part's further lines indented by two blanks. The
# part from the README must be printable ASCII and the whole help at most 30 lines with its two usage
# lines, or the configuration stops and says which.
function(program_help user items name options examples pointer out)
  set(width 79)
  string(FIND "${user}" "\n\n" end)
  string(SUBSTRING "${user}" 0 ${end} paragraph)
  plain_text("${paragraph}" paragraph)
  fold_text("${paragraph}" ${width} 0 body)
  string(APPEND body "\n")
  help_options("${items}" ${name} "${options}" ${width} options_block)
  help_example("${user}" ${name} ${width} "${examples}" example)
  set(status_seen FALSE)
  foreach(item IN LISTS items)
    help_line("${item}" item)
    if(item MATCHES "^`--")
      continue()  # an option's description, in the options block
    endif()
    if(item MATCHES "^Exit status")
      set(status_seen TRUE)
      string(APPEND body "\n${options_block}")
      if(NOT example STREQUAL "")
        string(APPEND body "\n${example}")
      endif()
    endif()
    plain_text("${item}" item)
    fold_text("${item}" ${width} 2 item)
    string(APPEND body "\n${item}")
  endforeach()
  if(NOT status_seen)
    message(FATAL_ERROR "README.md section \"${name}\": the items under \"In brief\" have no \"Exit status: ...\"")
  endif()
  set(problems "")
  help_lines("${body}" lines)
  foreach(line IN LISTS lines)
    help_line("${line}" line)
    string(LENGTH "${line}" length)
    if(length GREATER width)
      string(APPEND problems "\n  wider than ${width} columns: ${line}")
    elseif(line MATCHES "[^ -~]")
      string(APPEND problems "\n  not printable ASCII: ${line}")
    endif()
  endforeach()
  fold_text("${pointer}" ${width} 0 pointer)
  string(APPEND body "\n\n${pointer}\n")
  string(REGEX MATCHALL "\n" ends "${body}")
  list(LENGTH ends count)
  math(EXPR count "${count} + 3")  # the two usage lines and the blank line after them
  if(count GREATER 30)
    string(APPEND problems "\n  ${count} lines with the usage, more than 30")
  endif()
  if(NOT problems STREQUAL "")
    string(REPLACE "\n" "\n  " shown "${body}")  # indented, so that the message shows it as it is
    message(FATAL_ERROR "README.md section \"${name}\": its --help does not fit a screen of 80 columns:${problems}\n"
                        "The help:\n  ${shown}")
  endif()
  set(${out} "${body}" PARENT_SCOPE)
endfunction()
