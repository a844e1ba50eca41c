# --help, rendered from the model of the program's README section (readme_model.cmake): its first
# paragraph (what the program does), then the items of its bullet "- In brief (`NAME --help`):",
# the program's options and its example, as plain text of at most 79 columns.
include(${CMAKE_CURRENT_LIST_DIR}/readme_model.cmake)

# Stands for the documentation folder, which the program finds at run time and lays out the lines
# that name it for (console/help_layout.hpp, whose folder_mark it is).
string(ASCII 1 help_folder_mark)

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

# example_file_printf(example_file out): the printf command that feeds exactly the example file's
# bytes, in one line that a shell reads as written and a code span can hold.
function(example_file_printf example_file out)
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
      # A backtick would end a code span; other bytes outside printable ASCII go as printf's octal
      # escapes.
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
  set(${out} "printf '${escaped}'" PARENT_SCOPE)
endfunction()

# help_example(doc name options width examples example_file out): the example of the model doc as
# the help shows it, or nothing when it cannot fit the width (the man page shows it whole):
# "Example: COMMAND" and an indented "writes OUTPUT", the command on a line of its own when it is
# too wide for the first, and in two lines ending in "|" (which still paste as one) when it is too
# wide for one. An example file is fed by one printf of its bytes; a program with the option
# --batch is given it there, since without it the program would read its terminal, not the pipe.
# Where that printf is too wide for a line of its own, the help shows the program reading the file,
# installed in the folder examples.
function(help_example doc name options width examples example_file out)
  set(${out} "" PARENT_SCOPE)
  if(WIN32)
    help_example_for_cmd(${doc} ${name} "${options}" ${width} ${example_file} example)
    set(${out} "${example}" PARENT_SCOPE)
    return()
  endif()
  set(output "${${doc}_example_output}")
  if(${doc}_example_form STREQUAL "file")
    example_file_printf(${example_file} feed)
    set(program ${name})
    if("--batch" IN_LIST options)
      string(APPEND program " --batch")
    endif()
  else()
    set(feed "${${doc}_example_feed}")
    set(program "${${doc}_example_program}")
  endif()
  set(command "${feed} | ${program}")
  string(LENGTH "  writes ${output}" output_length)
  string(LENGTH "Example: ${command}" inline_length)
  string(LENGTH "  ${command}" own_line_length)
  string(LENGTH "  ${feed} |" feed_length)
  if(output_length GREATER width)
    return()
  elseif(NOT inline_length GREATER width)
    set(example "Example: ${command}")
  elseif(NOT own_line_length GREATER width)
    set(example "Example:\n  ${command}")
  elseif(NOT feed_length GREATER width)
    set(example "Example:\n  ${feed} |\n    ${program}")
  elseif(${doc}_example_form STREQUAL "file")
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

# help_example_for_cmd(doc name options width example_file out): the example as the Windows build's
# help shows it, in a form that cmd runs in the zip's folder, or nothing when it cannot fit the
# width: an inline example of one line of plain text that cmd's echo writes as it is, as
# "echo TEXT| bin\NAME.exe", which feeds TEXT and CR LF, where the README's example feeds TEXT and
# CR LF, or TEXT and LF to a stream-style program (which drops carriage returns); else the example
# file, "bin\NAME.exe < examples\NAME.txt", writing the bytes of examples/NAME.out (in printf's
# notation for line ends, tabs and backslashes). A program with --batch is given it, so that it
# reads the file or the pipe, not its console.
function(help_example_for_cmd doc name options width example_file out)
  set(program "bin\\${name}.exe")
  if("--batch" IN_LIST options)
    string(APPEND program " --batch")
  endif()
  set(text "")
  set(line_end "")
  if(${doc}_example_feed MATCHES "^printf '([^'\\%]*)(\\\\r)?\\\\n'$")
    set(text "${CMAKE_MATCH_1}")
    set(line_end "${CMAKE_MATCH_2}")
  elseif(${doc}_example_feed MATCHES "^echo (.*)$")
    set(text "${CMAKE_MATCH_1}")
  endif()
  # Text that cmd's echo writes as it is: no character that cmd reads specially, no blank at its
  # end, and not the words that turn echoing on or off.
  if(${doc}_example_form STREQUAL "inline" AND text MATCHES "^[A-Za-z0-9][A-Za-z0-9 !.,:;=+*?_-]*$"
     AND NOT text MATCHES " $|^([Oo][Nn]|[Oo][Ff][Ff])$" AND (line_end STREQUAL "\\r" OR ${doc}_style STREQUAL "stream"))
    set(command "echo ${text}| ${program}")
    set(output "${${doc}_example_output}")
  else()
    set(command "${program} < examples\\${name}.txt")
    file_in_printf_notation(${PROJECT_SOURCE_DIR}/examples/${name}.out output)
  endif()
  string(LENGTH "Example: ${command}" length)
  string(LENGTH "  writes ${output}" output_length)
  if(length GREATER width OR output_length GREATER width)
    set(${out} "" PARENT_SCOPE)
  else()
    set(${out} "Example: ${command}\n  writes ${output}" PARENT_SCOPE)
  endif()
endfunction()

# file_in_printf_notation(file out): the file's bytes as the README writes an output: carriage
# returns, line feeds, tabs and backslashes as printf's escapes.
function(file_in_printf_notation file out)
  file(READ ${file} hex HEX)  # as bytes: file(READ) as text would lose carriage returns
  string(REGEX MATCHALL ".." bytes "${hex}")
  set(text "")
  foreach(byte IN LISTS bytes)
    if(byte STREQUAL "0d")
      string(APPEND text "\\r")
    elseif(byte STREQUAL "0a")
      string(APPEND text "\\n")
    elseif(byte STREQUAL "09")
      string(APPEND text "\\t")
    elseif(byte STREQUAL "5c")
      string(APPEND text "\\\\")
    else()
      math(EXPR value "0x${byte}")
      string(ASCII ${value} char)
      string(APPEND text "${char}")
    endif()
  endforeach()
  set(${out} "${text}" PARENT_SCOPE)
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
                            "does not take (the option table, console/options.hpp)")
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

# program_help(doc name options examples example_file pointer out): what --help writes after the
# usage lines and a blank line, from the model doc of the program's section: the first paragraph;
# the short form's items up to "Exit status", the options and the example; the item "Exit status"
# and any after it; then the pointer to the documentation. Each part is plain text folded at 79
# columns, a part's further lines indented by two blanks. The help must be printable ASCII and at
# most 30 lines with its two usage lines, or the configuration stops and says which.
function(program_help doc name options examples example_file pointer out)
  set(width 79)
  plain_text("${${doc}_paragraph}" paragraph)
  fold_text("${paragraph}" ${width} 0 body)
  string(APPEND body "\n")
  help_options("${${doc}_brief}" ${name} "${options}" ${width} options_block)
  help_example(${doc} ${name} "${options}" ${width} "${examples}" ${example_file} example)
  set(status_seen FALSE)
  foreach(item IN LISTS ${doc}_brief)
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
  fold_text("${pointer}" ${width} 0 pointer)
  help_check_screen(${name} "${body}" "${pointer}" ${width})
  set(${out} "${body}\n\n${pointer}\n" PARENT_SCOPE)
endfunction()

# help_check_screen(name help pointer width): stops the configuration when a line of the help before
# its pointer is wider than width or not printable ASCII, or when the help with its two usage lines,
# the blank line after them and the pointer after a blank line takes more than 30 lines. A line that
# names the documentation folder is laid out at run time, and counts as the lines it takes for a
# folder of up to 130 characters: an example's command 5, any other line 3.
function(help_check_screen name help pointer width)
  set(problems "")
  help_lines("${help}\n\n${pointer}" lines)
  list(LENGTH lines count)
  math(EXPR count "${count} + 3")  # the two usage lines and the blank line after them
  foreach(line IN LISTS lines)
    help_line("${line}" line)
    string(LENGTH "${line}" length)
    if(line MATCHES "^Example: .*${help_folder_mark}")
      math(EXPR count "${count} + 4")
    elseif(line MATCHES "${help_folder_mark}")
      math(EXPR count "${count} + 2")
    elseif(length GREATER width)
      string(APPEND problems "\n  wider than ${width} columns: ${line}")
    endif()
    string(REPLACE "${help_folder_mark}" "" line "${line}")
    if(line MATCHES "[^ -~]")
      string(APPEND problems "\n  not printable ASCII: ${line}")
    endif()
  endforeach()
  if(count GREATER 30)
    string(APPEND problems "\n  ${count} lines with the usage, more than 30")
  endif()
  if(NOT problems STREQUAL "")
    string(REPLACE "\n" "\n  " shown "${help}\n\n${pointer}\n")  # indented, so that the message shows it as it is
    message(FATAL_ERROR "README.md section \"${name}\": its --help does not fit a screen of 80 columns:${problems}\n"
                        "The help:\n  ${shown}")
  endif()
endfunction()
