# The man pages, rendered from the README: man_page writes a program's (section 1) from the model
# of its section (readme_model.cmake); overview_page.cmake writes console-programs(7) with the same
# roff helpers. A program's page:
#   NAME         its "what it does" in the README's table of programs;
#   SYNOPSIS     the usage, from the program's mode options and the option table's questions;
#   DESCRIPTION  the first paragraph and the bullets Input, Output, At a terminal (and any other
#                bullet of the user part that no section below takes);
#   OPTIONS      the bullet Options, then the questions of the option table (--help, --version)
#                with the table's lines for them;
#   EXIT STATUS  the bullet Exit status;
#   EXAMPLES     the bullet Example: its command and what it writes, each in a display that can be
#                pasted as it reads (an example file as a printf of its lines);
#   NOTES        the maintainers' notes, the program's section in NOTES.md;
#   SEE ALSO     the other programs of the README group, console-programs(7) and the README.
# The pages are dated by the newest release in CHANGELOG.md. The README's Markdown subset
# (paragraphs, bullets two levels deep, numbered items, code blocks, tables, `code`, **bold**,
# [links](#anchor), and in NOTES.md [links](README.md#anchor)) becomes plain man macros (the table of programs a tbl table), and each page is
# checked to be printable ASCII, so groff needs no input encoding for it.
include(${CMAKE_CURRENT_LIST_DIR}/readme_model.cmake)

# Markers that stand for macro and literal lines while the text lines around them are escaped.
string(ASCII 1 roff_mark)

# The widest line of a display (an example's command or output): at 80 columns man formats 78
# (man-db and mandoc keep two for the margin), the body is indented 7 and a display 4 more.
set(MAN_DISPLAY_COLUMNS 67)

if(NOT CMAKE_SCRIPT_MODE_FILE)  # a script (the overview's test) renders without a build
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
endif()

# changelog_date(out): the date (YYYY-MM-DD) of the newest release in CHANGELOG.md, whose sections
# are headed "## VERSION (YYYY-MM-DD)", newest first.
function(changelog_date out)
  file(STRINGS ${PROJECT_SOURCE_DIR}/CHANGELOG.md releases
       REGEX "^## [^ ]+ \\([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]\\)$")
  if(releases STREQUAL "")
    message(FATAL_ERROR "CHANGELOG.md has no release section \"## VERSION (YYYY-MM-DD)\": the man pages take their date from it")
  endif()
  list(GET releases 0 newest)
  string(REGEX REPLACE ".*\\((.*)\\)$" "\\1" date "${newest}")
  set(${out} "${date}" PARENT_SCOPE)
endfunction()

# roff_literal(line out): a line for a display, kept as written: backslashes and hyphens escaped,
# a control character at its start made text, an empty line kept as one.
function(roff_literal line out)
  string(REPLACE "\\" "\\e" line "${line}")
  string(REPLACE "-" "\\-" line "${line}")
  string(REGEX REPLACE "^([.'])" "\\\\&\\1" line "${line}")
  if(line STREQUAL "")
    set(line "\\&")
  endif()
  set(${out} "${line}" PARENT_SCOPE)
endfunction()

# roff_display(lines out): the lines (separated by line feeds) as an indented display, a paragraph
# of its own.
function(roff_display lines out)
  set(display ".PP\n.RS 4\n.EX\n")
  string(APPEND lines "\n")
  while(NOT lines STREQUAL "")
    next_piece(lines "\n" line)
    roff_literal("${line}" line)
    string(APPEND display "${line}\n")
  endwhile()
  string(APPEND display ".EE\n.RE\n")
  set(${out} "${display}" PARENT_SCOPE)
endfunction()

# roff_text(text out): Markdown text escaped for roff: backslashes, hyphens (as \-, the minus that
# options and Morse codes need), the non-ASCII characters the README uses (minus, ellipsis, times, middle dot, dash, ≤ and ≥), inline code and bold as
# bold, links as their text (to a heading of the same file, or of README.md from NOTES.md); a line
# that would start with a control character starts with \&.
function(roff_text text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REPLACE "−" "\\-" text "${text}")
  string(REPLACE "…" "..." text "${text}")
  string(REPLACE "×" "\\(mu" text "${text}")
  string(REPLACE "·" "\\[pc]" text "${text}")
  string(REPLACE "—" "\\(em" text "${text}")
  string(REPLACE "≤" "\\(<=" text "${text}")
  string(REPLACE "≥" "\\(>=" text "${text}")
  # Superscript digits as powers: 2³¹ is 2^31.
  foreach(pair "⁰;0" "¹;1" "²;2" "³;3" "⁴;4" "⁵;5" "⁶;6" "⁷;7" "⁸;8" "⁹;9")
    list(GET pair 0 superscript)
    list(GET pair 1 digit)
    string(REPLACE "${superscript}" "^${digit}" text "${text}")
  endforeach()
  string(REGEX REPLACE "\\^([0-9])\\^" "^\\1" text "${text}")
  string(REGEX REPLACE "\\*\\*([^*]+)\\*\\*" "\\\\fB\\1\\\\fR" text "${text}")
  string(REGEX REPLACE "`([^`]*)`" "\\\\fB\\1\\\\fR" text "${text}")
  string(REGEX REPLACE "\\[([^]\n]*)\\]\\((README\\.md)?#[^)\n]*\\)" "\\1" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# roff_blocks(markdown out [BULLETS]): the Markdown block structure as man macros, text escaped, a
# line at a time (roff_block_line). Macro and literal lines stand as numbered marks while the text
# around them is escaped (roff_marks_back).
function(roff_blocks markdown out)
  set(top_bullet ".PP")
  if("BULLETS" IN_LIST ARGN)
    set(top_bullet ".IP \\(bu 3")
  endif()
  set(block_heading "")
  set(block_in_code FALSE)
  set(block_blank TRUE)
  set(result "")
  set(count 0)
  string(APPEND markdown "\n")
  while(NOT markdown STREQUAL "")
    next_piece(markdown "\n" line)
    roff_block_line("${line}" "${markdown}" "${top_bullet}" block macros literal text)
    foreach(mark IN LISTS macros ITEMS "${literal}")
      if(NOT mark STREQUAL "")
        set(roff_line_${count} "${mark}")
        string(APPEND result "${roff_mark}${count}${roff_mark}\n")
        math(EXPR count "${count} + 1")
      endif()
    endforeach()
    if(NOT text STREQUAL "")
      string(APPEND result "${text}\n")
    endif()
  endwhile()
  roff_text("${result}" result)
  roff_marks_back("${result}" ${count} result)
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# roff_block_line(line rest top_bullet state out_macros out_literal out_text): one Markdown line,
# rest the lines after it, as the macros that start it, a literal line (in a code block) or the
# text it adds. A top-level bullet starts top_bullet (a paragraph of its own, or a bulleted item);
# a table row is a tagged paragraph (roff_table_row). The caller's state_in_code, state_blank (the
# line before was blank) and state_heading (the table's heading row) carry what lines before said.
function(roff_block_line line rest top_bullet state out_macros out_literal out_text)
  string(REGEX REPLACE " +$" "" line "${line}")
  string(REGEX REPLACE "^ +" "" stripped "${line}")
  string(LENGTH "${line}" indent)
  string(LENGTH "${stripped}" length)
  math(EXPR indent "${indent} - ${length}")
  set(macros "")
  set(literal "")
  set(text "")
  set(blank FALSE)
  if(stripped MATCHES "^```")
    if(${state}_in_code)
      set(macros ".EE;.RE")
      set(${state}_in_code FALSE PARENT_SCOPE)
    else()
      set(macros ".PP;.RS 4;.EX")
      set(${state}_in_code TRUE PARENT_SCOPE)
    endif()
  elseif(${state}_in_code)
    # Code lines keep their blanks beyond the block's own indent, and get no inline markup.
    string(REGEX REPLACE "^  " "" literal "${line}")
    roff_literal("${literal}" literal)
  elseif(stripped STREQUAL "")
    set(blank TRUE)
  elseif(stripped MATCHES "^\\|[-| ]+\\|$")
    set(blank ${${state}_blank})  # a table's rule under its heading row
  elseif(rest MATCHES "^ *\\|[-| ]+\\|\n")
    set(${state}_heading "${stripped}" PARENT_SCOPE)  # kept for the cells past the second
    set(blank ${${state}_blank})
  elseif(stripped MATCHES "^\\| .* \\|$")
    set(macros ".TP")
    roff_table_row("${stripped}" "${${state}_heading}" text)
  elseif(indent EQUAL 0 AND line MATCHES "^- (.*)")
    set(macros "${top_bullet}")
    set(text "${CMAKE_MATCH_1}")
  elseif(stripped MATCHES "^- (.*)")
    set(macros ".IP \\(bu 3")
    set(text "${CMAKE_MATCH_1}")
  elseif(stripped MATCHES "^([0-9]+)\\. (.*)")
    set(macros ".IP ${CMAKE_MATCH_1}. 4")
    set(text "${CMAKE_MATCH_2}")
  elseif(${state}_blank AND indent GREATER 2)
    set(macros ".IP")  # a paragraph that goes on under the item before it
    set(text "${stripped}")
  elseif(${state}_blank)
    set(macros ".PP")
    set(text "${stripped}")
  else()
    set(text "${stripped}")
  endif()
  set(${state}_blank ${blank} PARENT_SCOPE)
  set(${out_macros} "${macros}" PARENT_SCOPE)
  set(${out_literal} "${literal}" PARENT_SCOPE)
  set(${out_text} "${text}" PARENT_SCOPE)
endfunction()

# roff_table_row(row heading out): a Markdown table row as a tagged paragraph's text: its first cell
# the tag, its second the text, and any further cell a sentence after it, headed by its column's
# heading in the heading row.
function(roff_table_row row heading out)
  markdown_cell("${row}" 0 tag)
  markdown_cell("${row}" 1 text)
  set(text "${tag}\n${text}")
  set(column 2)
  markdown_cell("${row}" ${column} cell)
  while(NOT cell STREQUAL "")
    markdown_cell("${heading}" ${column} title)
    string(SUBSTRING "${title}" 0 1 first)
    string(TOUPPER "${first}" first)
    string(SUBSTRING "${title}" 1 -1 title)
    string(APPEND text ".\n${first}${title}: ${cell}")
    math(EXPR column "${column} + 1")
    markdown_cell("${row}" ${column} cell)
    if(cell STREQUAL "")
      string(APPEND text ".")
    endif()
  endwhile()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# roff_marks_back(text count out): the text with each of the count marks that roff_blocks left
# replaced by the line roff_line_N of the caller it stands for.
function(roff_marks_back text count out)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    if(i LESS count)
      string(REPLACE "${roff_mark}${i}${roff_mark}" "${roff_line_${i}}" text "${text}")
    endif()
  endforeach()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# shell_word(text out): text as one shell word: as it is when it holds only characters that no shell
# reads specially, otherwise in single quotes.
function(shell_word text out)
  if(NOT text MATCHES "^[A-Za-z0-9_.,/:=+-]+$")
    string(REPLACE "'" "'\\''" text "${text}")
    set(text "'${text}'")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# shell_lines(words out): the words (separated by roff_mark) as a command in lines of at most
# MAN_DISPLAY_COLUMNS, each line but the last continued by a backslash, the later ones indented.
function(shell_lines words out)
  set(lines "")
  next_piece(words "${roff_mark}" current)
  while(NOT words STREQUAL "")
    next_piece(words "${roff_mark}" word)
    string(LENGTH "${current} ${word}" length)
    if(NOT words STREQUAL "")
      math(EXPR length "${length} + 2")  # room for the " \" of a line that goes on
    endif()
    if(length GREATER MAN_DISPLAY_COLUMNS)
      string(APPEND lines "${current} \\\n")
      set(current "    ${word}")
    else()
      string(APPEND current " ${word}")
    endif()
  endwhile()
  string(APPEND lines "${current}")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# example_file_command(example_file name options out): the command that feeds the example file's
# bytes to the program, as lines for a display: printf with a format for the line end and the
# file's lines as its arguments, so it reads as the file does. A program with the option --batch is
# given it: without it the program would read its terminal, not the pipe.
function(example_file_command example_file name options out)
  # Read as bytes: file(READ) without HEX drops carriage returns.
  file(READ ${example_file} hex HEX)
  if(hex MATCHES "0d0a$")
    set(crlf TRUE)
    set(format "'%s\\r\\n'")
  else()
    set(crlf FALSE)
    set(format "'%s\\n'")
  endif()
  set(words "printf${roff_mark}${format}")
  string(REGEX MATCHALL ".." bytes "${hex}")
  set(line "")
  set(pending_cr FALSE)
  set(bad FALSE)
  foreach(byte IN LISTS bytes)
    if(byte STREQUAL "0a" AND (pending_cr OR NOT crlf))
      shell_word("${line}" word)
      string(APPEND words "${roff_mark}${word}")
      set(line "")
      set(pending_cr FALSE)
    elseif(byte STREQUAL "0d" AND crlf AND NOT pending_cr)
      set(pending_cr TRUE)
    elseif(pending_cr OR byte STRLESS "20" OR byte STRGREATER "7e")
      set(bad TRUE)
    else()
      math(EXPR value "0x${byte}")
      string(ASCII ${value} char)
      string(APPEND line "${char}")
    endif()
  endforeach()
  if(bad OR NOT hex MATCHES "0a$")
    message(FATAL_ERROR "${example_file}: the man page of ${name} shows an example file as its lines, so it must be "
                        "printable ASCII in lines that all end alike (LF, or CR LF)")
  endif()
  string(APPEND words "${roff_mark}|${roff_mark}${name}")
  if("--batch" IN_LIST options)
    string(APPEND words "${roff_mark}--batch")
  endif()
  shell_lines("${words}" lines)
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# output_lines(text out): an example's output, as the README writes it (printf's escapes for line
# ends), in lines of at most MAN_DISPLAY_COLUMNS that join with nothing between them. A line is
# broken after a written line end where one comes late enough, otherwise before a blank (which then
# starts the next line, as a wrapped paragraph's does), otherwise between any two characters that
# are not blanks; so no blank stands unseen at a line's end, and no escape is cut in two.
function(output_lines text out)
  set(lines "")
  string(LENGTH "${text}" length)
  while(length GREATER MAN_DISPLAY_COLUMNS)
    set(cut 0)
    set(before_blank 0)
    set(between_any 0)
    set(at ${MAN_DISPLAY_COLUMNS})
    while(at GREATER 1)
      # The two characters before the cut at "at".
      math(EXPR before "${at} - 2")
      string(SUBSTRING "${text}" ${before} 3 around)
      if(around MATCHES "^\\\\n")
        set(cut ${at})
        break()
      endif()
      string(SUBSTRING "${around}" 1 2 pair)
      if(before_blank EQUAL 0 AND pair MATCHES "^[^ ] $")
        set(before_blank ${at})
      endif()
      if(between_any EQUAL 0 AND pair MATCHES "^[^ \\\\][^ ]$")
        set(between_any ${at})
      endif()
      math(EXPR at "${at} - 1")
    endwhile()
    foreach(candidate ${before_blank} ${between_any} ${MAN_DISPLAY_COLUMNS})
      if(cut EQUAL 0)
        set(cut ${candidate})
      endif()
    endforeach()
    string(SUBSTRING "${text}" 0 ${cut} line)
    string(SUBSTRING "${text}" ${cut} -1 text)
    string(APPEND lines "${line}\n")
    string(LENGTH "${text}" length)
  endwhile()
  string(APPEND lines "${text}")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# sentence(text out): a piece of Markdown prose as a sentence of its own: leading commas, colons
# and blanks dropped, a parenthesis around all of it too, the first letter capitalized, and a full
# stop (or the colon it ends with) at the end.
function(sentence text out)
  string(REGEX REPLACE "[ \n]+" " " text "${text}")
  string(REGEX REPLACE "^[ ,:]+" "" text "${text}")
  string(REGEX REPLACE "[ .]+$" "" text "${text}")
  if(text MATCHES "^\\((.*)\\)$")
    set(text "${CMAKE_MATCH_1}")
  endif()
  if(NOT text STREQUAL "")
    string(SUBSTRING "${text}" 0 1 first)
    string(TOUPPER "${first}" first)
    string(SUBSTRING "${text}" 1 -1 text)
    set(text "${first}${text}")
    if(NOT text MATCHES ":$")
      string(APPEND text ".")
    endif()
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# man_example(doc name options example_file docdir out): the EXAMPLES section's text for the model
# doc's Example bullet: what leads to the command, the command and what it writes, the command and
# the output each in a display that reads as written at 80 columns, so that the command pasted from
# it into a shell gives the output shown.
function(man_example doc name options example_file docdir out)
  man_example_command(${doc} ${name} "${options}" ${example_file} ${docdir} lead command what)
  set(text "")
  if(NOT lead STREQUAL "")
    roff_text("${lead}" lead)
    string(APPEND text ".PP\n${lead}\n")
  endif()
  roff_display("${command}" display)
  string(APPEND text "${display}.PP\nwrites")
  if(NOT what STREQUAL "")
    roff_text(" ${what}" what)
    string(APPEND text "${what}")
  endif()
  set(output "${${doc}_example_output}")
  if(output MATCHES "\\\\")
    string(APPEND text ", in printf's notation")
  endif()
  man_example_output("${output}" "${${doc}_example_rest}" shown)
  set(${out} "${text}:\n${shown}" PARENT_SCOPE)
endfunction()

# man_example_command(doc name options example_file docdir out_lead out_command out_what): the
# example's command as lines for a display, the sentence that leads to it, and what the command
# writes where the bullet says ("Example, a single line with no line end: ..."). An example file is
# shown as a printf of its lines (example_file_command), led by where the file is installed.
function(man_example_command doc name options example_file docdir out_lead out_command out_what)
  set(what "")
  if(${doc}_example_form STREQUAL "file")
    sentence("${${doc}_example_detail}" detail)
    string(REGEX REPLACE "\\.$" "" detail "${detail}")
    set(lead "The lines of the example file `${docdir}/examples/${name}.txt`")
    if(NOT detail STREQUAL "")
      string(APPEND lead " (${detail})")
    endif()
    string(APPEND lead ", fed to the program:")
    example_file_command(${example_file} ${name} "${options}" command)
  else()
    string(REGEX REPLACE "^[ ,]+" "" what "${${doc}_example_what}")
    string(REGEX REPLACE "[ \n]+" " " what "${what}")
    string(STRIP "${what}" what)
    sentence("${${doc}_example_lead}" lead)
    string(REGEX REPLACE "[.:]$" ":" lead "${lead}")
    set(command "${${doc}_example_command}")
    string(LENGTH "${command}" length)
    if(length GREATER MAN_DISPLAY_COLUMNS)
      string(REPLACE " | " " |\n    " command "${command}")
    endif()
  endif()
  # Line by line without a list, whose elements a line's closing backslash would join.
  string(REGEX REPLACE "[^\n]" "." shape "${command}")
  string(REPLACE "\n" ";" shape "${shape}")
  foreach(line IN LISTS shape)
    string(LENGTH "${line}" length)
    if(length GREATER MAN_DISPLAY_COLUMNS)
      message(FATAL_ERROR "README.md section \"${name}\": the example's command has a line longer than "
                          "${MAN_DISPLAY_COLUMNS} characters, which an 80-column man page cannot show as written:\n${command}")
    endif()
  endforeach()
  set(${out_lead} "${lead}" PARENT_SCOPE)
  set(${out_command} "${command}" PARENT_SCOPE)
  set(${out_what} "${what}" PARENT_SCOPE)
endfunction()

# man_example_output(output rest out): the example's output in a display (output_lines), then what
# the display cannot show (that its lines join, a blank at its end) and the rest of the bullet.
function(man_example_output output rest out)
  string(REGEX MATCH " +$" trailing "${output}")
  string(REGEX REPLACE " +$" "" output "${output}")
  output_lines("${output}" shown)
  roff_display("${shown}" text)
  set(notes "")
  if(shown MATCHES "\n")
    string(APPEND notes "These lines join into one, with nothing between them. ")
  endif()
  string(LENGTH "${trailing}" blanks)
  if(blanks EQUAL 1)
    string(APPEND notes "The output ends in one blank. ")
  elseif(blanks GREATER 1)
    string(APPEND notes "The output ends in ${blanks} blanks. ")
  endif()
  sentence("${rest}" rest)
  string(APPEND notes "${rest}")
  string(STRIP "${notes}" notes)
  if(NOT notes STREQUAL "")
    roff_text("${notes}" notes)
    string(APPEND text ".PP\n${notes}\n")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# man_tidy(page out): the page without the paragraph macros that mandoc and groff ignore, those
# right after a section heading, and without blank lines, which roff reads as space to keep.
function(man_tidy page out)
  string(REGEX REPLACE "\n\n+" "\n" page "${page}")
  string(REGEX REPLACE "(\n\\.S[HS] [^\n]*)\n\\.PP\n" "\\1\n" page "${page}")
  set(${out} "${page}" PARENT_SCOPE)
endfunction()

# man_check_ascii(name page): stops the configuration when the page holds a character outside
# printable ASCII.
function(man_check_ascii name page)
  if(page MATCHES "[^\n\t -~]")
    string(REGEX MATCH "[^\n]*[^\n\t -~][^\n]*" bad "${page}")
    message(FATAL_ERROR "The man page of ${name} holds a character outside printable ASCII; "
                        "give it an escape in roff_text (cmake/man_page.cmake):\n${bad}")
  endif()
endfunction()

# man_see_also(programs out): SEE ALSO's references: the programs' pages in alphabetical order,
# then console-programs(7), one a line, separated by commas.
function(man_see_also programs out)
  list(SORT programs)
  set(text "")
  foreach(program IN LISTS programs)
    roff_text("${program}" program)
    string(APPEND text ".BR ${program} (1),\n")
  endforeach()
  string(APPEND text ".BR console\\-programs (7)\n")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# man_page(doc name options example_file docdir out_file): writes the man page of program name, whose
# mode options are options, from the model doc of its README section (readme_program).
function(man_page doc name options example_file docdir out_file)
  man_page_bullets(${doc} ${name} "${options}" ${example_file} ${docdir})
  roff_blocks("${${doc}_intro}" intro)
  string(TOUPPER "${name}" title)
  roff_text("${title}" title)
  roff_text("${name}" roff_name)
  roff_text("${${doc}_summary}" summary)
  man_page_heading("${title} 1" "User Commands" page)
  string(APPEND page ".SH NAME\n${roff_name} \\- ${summary}\n")
  man_synopsis(${name} "${options}" synopsis)
  string(APPEND page ".SH SYNOPSIS\n${synopsis}")
  string(APPEND page ".SH DESCRIPTION\n${intro}${description}")
  string(APPEND page ".SH OPTIONS\n${options_text}")
  foreach(question IN LISTS CONSOLE_QUESTIONS)
    string(REGEX REPLACE "^--" "" key "${question}")
    roff_text("${question}" roff_question)
    roff_text("${CONSOLE_OPTION_${key}_DESCRIPTION}" question_text)
    string(APPEND page ".TP\n.B ${roff_question}\n${question_text}\n")
  endforeach()
  string(APPEND page ".SH \"EXIT STATUS\"\n${exit_status}")
  string(APPEND page ".SH EXAMPLES\n${examples}")
  if(NOT ${doc}_notes STREQUAL "")
    roff_blocks("${${doc}_notes}" notes)
    string(APPEND page ".SH NOTES\n${notes}")
  endif()
  set(group ${${doc}_group})
  list(REMOVE_ITEM group ${name})
  man_see_also("${group}" see_also)
  roff_text("${docdir}" roff_docdir)
  string(APPEND page ".SH \"SEE ALSO\"\n${see_also}")
  string(APPEND page ".PP\n\\fBconsole\\-programs\\fR(7): the programs, the two console styles, the run\\-time report\n")
  string(APPEND page "and the exit statuses that every program shares.\n")
  string(APPEND page "README.md, section \"${roff_name}\", in ${roff_docdir}: the whole documentation;\n")
  string(APPEND page "the example files are in ${roff_docdir}/examples.\n")
  man_write(${name} "${page}" ${out_file})
endfunction()

# man_page_bullets(doc name options example_file docdir): the model's bullets as the caller's
# options_text (Options), exit_status (Exit status), examples (Example) and description (the others,
# in their order).
function(man_page_bullets doc name options example_file docdir)
  set(description "")
  set(options_text "")
  set(exit_status "")
  set(examples "")
  set(index 0)
  foreach(label IN LISTS ${doc}_labels)
    set(bullet "${${doc}_bullet_${index}}")
    math(EXPR index "${index} + 1")
    if(label STREQUAL "Options")
      man_options_bullet("${bullet}" options_text)
    elseif(label STREQUAL "Exit status")
      string(REGEX REPLACE "^Exit status:[ \n]*" "" bullet "${bullet}")
      roff_blocks("${bullet}" exit_status)
    elseif(label STREQUAL "Example")
      man_example(${doc} ${name} "${options}" ${example_file} ${docdir} examples)
    else()
      roff_blocks("- ${bullet}" text)
      string(APPEND description "${text}")
    endif()
  endforeach()
  foreach(part description options_text exit_status examples)
    set(${part} "${${part}}" PARENT_SCOPE)
  endforeach()
endfunction()

# man_options_bullet(bullet out): the Options bullet as tagged paragraphs, one an option: each
# option is a "`--name`: what it does" item, or the bullet holds one.
function(man_options_bullet bullet out)
  string(REGEX REPLACE "^Options:[ \n]*" "" bullet "${bullet}")
  string(REGEX REPLACE "(^|\n) *- (`--[a-z][a-z-]*`): " "\\1\\2: " bullet "${bullet}")
  string(REGEX REPLACE "(^|\n)(`--[a-z][a-z-]*`): " "\\1\n.TP\n\\2\n" bullet "${bullet}")
  string(REGEX REPLACE "\n +" "\n" bullet "${bullet}")
  string(REPLACE "\n.TP\n" "\n${roff_mark}\n" bullet "${bullet}")
  roff_text("${bullet}" bullet)
  string(REPLACE "\n${roff_mark}\n" "\n.TP\n" bullet "${bullet}")
  set(${out} "${bullet}\n" PARENT_SCOPE)
endfunction()

# man_synopsis(name options out): SYNOPSIS's two forms: the program with its mode options reading a
# FILE, and the program with the option table's questions.
function(man_synopsis name options out)
  roff_text("${name}" roff_name)
  set(text ".B ${roff_name}\n")
  foreach(option IN LISTS options)
    roff_text("${option}" option)
    string(APPEND text "[\\fB${option}\\fR]\n")
  endforeach()
  set(questions "")
  foreach(question IN LISTS CONSOLE_QUESTIONS)
    roff_text("${question}" question)
    list(APPEND questions "\\fB${question}\\fR")
  endforeach()
  list(JOIN questions " | " questions)
  string(APPEND text "<\n.I FILE\n.br\n.B ${roff_name}\n${questions}\n")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# man_page_heading(title_and_section manual out): a page's first lines: .TH with the date of the
# newest release and the package's name and version; left-aligned and unhyphenated, since codes,
# prompts and options must read as written (groff's man macros turn hyphenation back on at every
# paragraph unless the register HY is 0).
function(man_page_heading title_and_section manual out)
  roff_text("${PROJECT_NAME} ${PROJECT_VERSION}" source)
  changelog_date(date)
  set(${out} ".TH ${title_and_section} ${date} \"${source}\" \"${manual}\"\n.ad l\n.nh\n.nr HY 0\n" PARENT_SCOPE)
endfunction()

# man_write(name page out_file): the page tidied (man_tidy), checked to be printable ASCII, and
# written where it differs: out_file.in as it is, for installing (man_install), and out_file with
# the documentation folder as configured in place of the mark @CONSOLE_DOCDIR@, for the build's
# own use and tests.
function(man_write name page out_file)
  man_tidy("${page}" page)
  man_check_ascii(${name} "${page}")
  write_if_changed(${out_file}.in "${page}")
  roff_text("${CMAKE_INSTALL_FULL_DOCDIR}" docdir)
  string(REPLACE "@CONSOLE_DOCDIR@" "${docdir}" page "${page}")
  write_if_changed(${out_file} "${page}")
endfunction()

# man_install(page section): installs the page that man_write wrote, compressed, into the man
# folder of its section, naming the documentation folder of the installation as it is made
# (cmake/install_man_page.cmake): a prefix given at install time reaches the page too.
function(man_install page section)
  install(CODE "set(console_man_page \"${page}\")
set(console_man_section ${section})
set(console_docdir \"${CMAKE_INSTALL_DOCDIR}\")
set(console_mandir \"${CMAKE_INSTALL_MANDIR}\")
set(console_gzip \"${GZIP}\")
include(\"${PROJECT_SOURCE_DIR}/cmake/install_man_page.cmake\")")
endfunction()

# write_if_changed(file text): writes the file only when its text differs, so that what depends
# on it is not rebuilt at every configure.
function(write_if_changed file text)
  if(EXISTS ${file})
    file(READ ${file} old)
    if(old STREQUAL text)
      return()
    endif()
  endif()
  file(WRITE ${file} "${text}")
endfunction()
