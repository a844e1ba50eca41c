# A program's documentation is its README.md section "### NAME", what a user needs, and its
# section "### NAME" in NOTES.md, the maintainers' notes. readme_program reads both once into a
# model of them, which help_text.cmake renders as --help and man_page.cmake as the man page; the
# other functions here read the parts of the README that every program shares (its table of
# programs, a part under a heading). They use only CMake's string functions, so the build needs no
# documentation tool.
#
# The README section is a first paragraph (its first sentence names the console style), maybe more
# text, then top-level bullets ("- Input: ...", "- Options: ...", ...); the first bullet,
# "- In brief (`NAME --help`):", is the short form that --help shows.

# next_piece(text_var separator piece_var): moves what the variable text_var holds up to the first
# separator (all of it where there is none) into piece_var, and leaves what follows the separator
# in text_var (a variable other than piece_var). The one way the renderers walk a text in pieces (lines, bullets, subsections), since
# CMake's lists would take apart the semicolons and brackets that Markdown holds.
macro(next_piece text_var separator piece_var)
  string(FIND "${${text_var}}" "${separator}" next_piece_at)
  if(next_piece_at EQUAL -1)
    set(${piece_var} "${${text_var}}")
    set(${text_var} "")
  else()
    string(SUBSTRING "${${text_var}}" 0 ${next_piece_at} ${piece_var})
    string(LENGTH "${separator}" next_piece_skip)
    math(EXPR next_piece_at "${next_piece_at} + ${next_piece_skip}")
    string(SUBSTRING "${${text_var}}" ${next_piece_at} -1 ${text_var})
  endif()
endmacro()

# Stand-ins for the characters that CMake's lists would take apart (a backslash escapes the
# semicolon after it), while lines or words are in a list: help_lines(text out) gives the lines of
# text as a list whose items hold them, help_line(item out) one item back as it was.
string(ASCII 2 help_semicolon)
string(ASCII 3 help_open_bracket)
string(ASCII 4 help_close_bracket)
string(ASCII 5 help_backslash)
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

# ---- The parts every program shares ------------------------------------------------------------

# markdown_cell(row index out): the cell at index (0 for the first) of a Markdown table row
# "| a | b | c |", or "" past the last. Cells hold no " | ", as Markdown would need it escaped.
function(markdown_cell row index out)
  string(REGEX REPLACE "^\n?\\| " "" rest "${row}")
  string(REGEX REPLACE " ?\\|$" "" rest "${rest}")
  foreach(skipped RANGE ${index})
    next_piece(rest " | " cell)
  endforeach()
  set(${out} "${cell}" PARENT_SCOPE)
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
  markdown_cell("${heading}" ${index} title)
  while(NOT title STREQUAL column)
    if(title STREQUAL "")
      message(FATAL_ERROR "README.md's table of programs has no column \"${column}\"")
    endif()
    math(EXPR index "${index} + 1")
    markdown_cell("${heading}" ${index} title)
  endwhile()
  string(REGEX MATCH "\n\\| `${name}` \\|[^\n]*" row "${table}")
  if(row STREQUAL "")
    message(FATAL_ERROR "README.md's table of programs has no row for `${name}`")
  endif()
  markdown_cell("${row}" ${index} cell)
  set(${out} "${cell}" PARENT_SCOPE)
endfunction()

# readme_has_heading(readme heading out): whether the README has the heading line (such as
# "## The two consoles").
function(readme_has_heading readme heading out)
  string(FIND "${readme}" "\n${heading}\n" start)
  if(start EQUAL -1)
    set(${out} FALSE PARENT_SCOPE)
  else()
    set(${out} TRUE PARENT_SCOPE)
  endif()
endfunction()

# readme_part(readme heading out): the text under the README's heading line, its subsections
# included, up to the next heading of the same or a higher level outside a code block (where a
# line may start with "#").
function(readme_part readme heading out)
  string(FIND "${readme}" "\n${heading}\n" start)
  if(start EQUAL -1)
    message(FATAL_ERROR "README.md has no heading \"${heading}\"")
  endif()
  string(LENGTH "\n${heading}\n" length)
  math(EXPR start "${start} + ${length}")
  string(SUBSTRING "${readme}" ${start} -1 rest)
  string(REGEX MATCH "^#+" marks "${heading}")
  string(LENGTH "${marks}" level)
  set(part "")
  set(in_code FALSE)
  while(NOT rest STREQUAL "")
    next_piece(rest "\n" line)
    if(line MATCHES "^ *```")
      if(in_code)
        set(in_code FALSE)
      else()
        set(in_code TRUE)
      endif()
    elseif(NOT in_code AND line MATCHES "^(#+) ")
      string(LENGTH "${CMAKE_MATCH_1}" line_level)
      if(NOT line_level GREATER level)
        break()
      endif()
    endif()
    string(APPEND part "${line}\n")
  endwhile()
  string(STRIP "${part}" part)
  set(${out} "${part}" PARENT_SCOPE)
endfunction()

# ---- One program's section ---------------------------------------------------------------------

# readme_program(readme notes name options prefix): reads the README section of program name, whose
# mode options are options, and its section in notes (the text of NOTES.md) into variables of the
# caller named prefix_...:
#   _summary    its "what it does" in the table of programs, without a full stop (the man page's
#               NAME line, which apropos shows on its own);
#   _style      its style in that table (stream or line);
#   _group      the programs whose sections stand under the same "## " heading, in README order;
#   _paragraph  the first paragraph of the user part; _intro all of it before the first bullet;
#   _labels     the labels of the user part's bullets after the short form ("Input", "Options", ...),
#               and _bullet_0, _bullet_1, ... their text without the "- " (the Options bullet with
#               an item for every option it does not describe, the option table's line);
#   _brief      the short form's items, one line each, as a list of help_lines;
#   _notes      the maintainers' notes (empty where NOTES.md has no section for name);
#   _example_*  the Example bullet (readme_example).
# A part that is missing or malformed stops the configuration with what the section needs.
function(readme_program readme notes name options prefix)
  readme_program_cell("${readme}" ${name} "what it does" summary)
  string(REGEX REPLACE "\\.$" "" summary "${summary}")
  readme_program_cell("${readme}" ${name} style style)
  readme_section("${readme}" ${name} user)
  notes_section("${notes}" ${name} notes)
  readme_split_brief("${user}" ${name} brief user)
  readme_complete_options("${user}" ${name} "${options}" user)
  string(FIND "${user}" "\n\n" end)
  string(SUBSTRING "${user}" 0 ${end} paragraph)
  next_piece(user "\n- " intro)
  set(labels "")
  set(index 0)
  while(NOT user STREQUAL "")
    next_piece(user "\n- " bullet)
    string(REGEX MATCH "^[A-Z][a-z ]*[a-z]" label "${bullet}")
    list(APPEND labels "${label}")
    set(${prefix}_bullet_${index} "${bullet}" PARENT_SCOPE)
    if(label STREQUAL "Example")
      readme_example("${bullet}" ${name} ${prefix})
    endif()
    math(EXPR index "${index} + 1")
  endwhile()
  if(NOT "Example" IN_LIST labels)
    message(FATAL_ERROR "README.md section \"${name}\" has no \"- Example\" bullet")
  endif()
  readme_group("${readme}" ${name} group)
  foreach(field summary style group paragraph intro labels brief notes)
    set(${prefix}_${field} "${${field}}" PARENT_SCOPE)
  endforeach()
  foreach(field form detail output rest what lead command feed program)
    set(${prefix}_example_${field} "${${prefix}_example_${field}}" PARENT_SCOPE)
  endforeach()
endfunction()

# readme_section(readme name out): the README section "### name", up to the next heading of level
# 2 or 3. The maintainers' notes have a file of their own: a section that still holds them under
# "#### name for maintainers" stops the configuration, which would otherwise show them to the user.
function(readme_section readme name out)
  string(FIND "${readme}" "\n### ${name}\n" start)
  if(start EQUAL -1)
    message(FATAL_ERROR "README.md has no section \"### ${name}\": every program documents itself there")
  endif()
  string(LENGTH "\n### ${name}\n" heading)
  math(EXPR start "${start} + ${heading}")
  string(SUBSTRING "${readme}" ${start} -1 rest)
  string(REGEX REPLACE "\n##[#]? .*" "" section "${rest}")
  string(FIND "\n${section}\n" "\n#### ${name} for maintainers\n" notes_at)
  if(NOT notes_at EQUAL -1)
    message(FATAL_ERROR "README.md section \"${name}\" holds \"#### ${name} for maintainers\": a program's notes "
                        "for maintainers are its section \"### ${name}\" in NOTES.md (HACKING.md)")
  endif()
  string(STRIP "${section}" section)
  set(${out} "${section}" PARENT_SCOPE)
endfunction()

# notes_section(notes name out): the section "### name" of notes (the text of NOTES.md), up to the
# next heading of level 2 or 3, or "" where it has none.
function(notes_section notes name out)
  string(FIND "${notes}" "\n### ${name}\n" start)
  if(start EQUAL -1)
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  string(LENGTH "\n### ${name}\n" heading)
  math(EXPR start "${start} + ${heading}")
  string(SUBSTRING "${notes}" ${start} -1 rest)
  string(REGEX REPLACE "\n##[#]? .*" "" section "${rest}")
  string(STRIP "${section}" section)
  set(${out} "${section}" PARENT_SCOPE)
endfunction()

# readme_group(readme name out): the programs whose sections stand under the same "## " heading as
# name's, name included, in README order.
function(readme_group readme name out)
  string(FIND "${readme}" "\n### ${name}\n" at)
  string(SUBSTRING "${readme}" 0 ${at} before)
  string(FIND "${before}" "\n## " group_start REVERSE)
  math(EXPR group_start "${group_start} + 1")
  string(SUBSTRING "${readme}" ${group_start} -1 rest)
  next_piece(rest "\n## " group)
  string(REGEX MATCHALL "\n### [a-z-]+\n" headings "${group}")
  set(programs "")
  foreach(heading IN LISTS headings)
    string(REGEX REPLACE "\n### ([a-z-]+)\n" "\\1" program "${heading}")
    list(APPEND programs ${program})
  endforeach()
  set(${out} "${programs}" PARENT_SCOPE)
endfunction()

# readme_split_brief(user name out_items out_user): the items of the user part's bullet
# "- In brief (`name --help`):", each item's lines joined into one, and the user part without it.
function(readme_split_brief user name out_items out_user)
  set(head "- In brief (`${name} --help`):")
  string(FIND "\n${user}\n" "\n${head}\n" start)
  if(start EQUAL -1)
    message(FATAL_ERROR "README.md section \"${name}\" has no bullet \"${head}\": its items are what --help "
                        "shows, besides the first paragraph, the options and the example (HACKING.md)")
  endif()
  string(LENGTH "${head}" head_length)
  math(EXPR body "${start} + ${head_length}")
  string(SUBSTRING "${user}" ${body} -1 rest)
  string(SUBSTRING "${user}" 0 ${start} before)
  string(REGEX REPLACE "\n$" "" before "${before}")
  string(FIND "${rest}" "\n- " end)
  if(end EQUAL -1)
    string(LENGTH "${rest}" end)
  endif()
  string(SUBSTRING "${rest}" 0 ${end} brief)
  string(SUBSTRING "${rest}" ${end} -1 after)
  string(STRIP "${before}${after}" without)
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

# readme_complete_options(user name options out): the user part with its Options bullet describing
# each of the program's mode options: one that the bullet does not describe (as "`--name`: ..." at
# its head or at the head of an item under it) is added as an item with the option table's line
# for it. A bullet that describes an option the program does not take stops the configuration, and
# so does a user part without an Options bullet.
function(readme_complete_options user name options out)
  string(FIND "${user}" "\n- Options:" start)
  if(start EQUAL -1)
    message(FATAL_ERROR "README.md section \"${name}\" has no \"- Options:\" bullet: it names every option the "
                        "program takes")
  endif()
  math(EXPR start "${start} + 1")
  string(SUBSTRING "${user}" ${start} -1 rest)
  next_piece(rest "\n- " bullet)
  string(REGEX MATCHALL "(^- Options:|\n +-) `--[a-z][a-z-]*`:" heads "${bullet}")
  set(completed "${bullet}")
  string(REGEX REPLACE "[^;]*`(--[a-z][a-z-]*)`:" "\\1" described "${heads}")
  foreach(option IN LISTS described)
    if(NOT option IN_LIST options)
      message(FATAL_ERROR "README.md section \"${name}\" describes ${option} under Options, which ${name} does not "
                          "take (the option table, console/options.hpp)")
    endif()
  endforeach()
  foreach(option IN LISTS options)
    if(NOT option IN_LIST described)
      string(REGEX REPLACE "^--" "" key "${option}")
      string(APPEND completed "\n  - `${option}`: ${CONSOLE_OPTION_${key}_DESCRIPTION}")
    endif()
  endforeach()
  string(REPLACE "${bullet}" "${completed}" user "${user}")
  set(${out} "${user}" PARENT_SCOPE)
endfunction()

# readme_example(bullet name prefix): the Example bullet in one of its two checked forms
# (HACKING.md), into the caller's prefix_example_... variables:
#   file form, the example file in a code block: "Example (`examples/NAME.txt`, DETAIL): ```...```
#     writes `OUTPUT` REST": _form "file", _detail, _output, _rest;
#   inline form: "Example WHAT: LEAD `COMMAND` writes `OUTPUT` REST", the command "FEED | NAME
#     [--option...]" with FEED "printf '...'" or "echo WORD": _form "inline", _what, _lead,
#     _command, _feed, _program (NAME and its options), _output, _rest.
function(readme_example bullet name prefix)
  set(file_form "^Example \\(`examples/([a-z-]+)\\.txt`([^)]*)\\):[ \n]*```[^\n]*\n[^`]*```[ \n]+writes[ \n]+`([^`]*)`(.*)$")
  set(inline_form "^Example([^:]*):(.*)`((printf '[^']*'|echo [^` |]+) \\| (${name}( --[a-z-]+)*))`[ \n]+writes[ \n]+`([^`]*)`(.*)$")
  if(bullet MATCHES "${file_form}")
    if(NOT CMAKE_MATCH_1 STREQUAL name)
      message(FATAL_ERROR "README.md section \"${name}\" shows examples/${CMAKE_MATCH_1}.txt as its example")
    endif()
    set(${prefix}_example_form file PARENT_SCOPE)
    set(${prefix}_example_detail "${CMAKE_MATCH_2}" PARENT_SCOPE)
    set(${prefix}_example_output "${CMAKE_MATCH_3}" PARENT_SCOPE)
    set(${prefix}_example_rest "${CMAKE_MATCH_4}" PARENT_SCOPE)
  elseif(bullet MATCHES "${inline_form}")
    set(${prefix}_example_form inline PARENT_SCOPE)
    set(${prefix}_example_what "${CMAKE_MATCH_1}" PARENT_SCOPE)
    set(${prefix}_example_lead "${CMAKE_MATCH_2}" PARENT_SCOPE)
    set(${prefix}_example_command "${CMAKE_MATCH_3}" PARENT_SCOPE)
    set(${prefix}_example_feed "${CMAKE_MATCH_4}" PARENT_SCOPE)
    set(${prefix}_example_program "${CMAKE_MATCH_5}" PARENT_SCOPE)
    set(${prefix}_example_output "${CMAKE_MATCH_7}" PARENT_SCOPE)
    set(${prefix}_example_rest "${CMAKE_MATCH_8}" PARENT_SCOPE)
  else()
    message(FATAL_ERROR "README.md section \"${name}\": the Example bullet takes neither checked form "
                        "(\"`printf 'INPUT' | ${name}` writes `OUTPUT`\", or the example file in a code block, then "
                        "\"writes `OUTPUT`\"; see HACKING.md)")
  endif()
endfunction()
