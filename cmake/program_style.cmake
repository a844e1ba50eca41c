# program_style(name source out): the console style, line or stream, that the logic of program name
# takes, as its declaration in source says: "void LOGIC(console::LineConsole& con)" or
# "int LOGIC(console::StreamConsole& con)", with blanks anywhere between the words and marks. A
# source where no declaration of the logic reads as either, or they read as both, stops the
# configuration.
function(program_style name source out)
  string(REPLACE "-" "_" logic ${name})
  set(blanks "[ \t]*")
  set(call "[ \t]+${logic}${blanks}\\(${blanks}console${blanks}::${blanks}")
  file(STRINGS ${source} declarations REGEX "${logic}${blanks}\\(")
  set(styles "")
  foreach(declaration IN LISTS declarations)
    if(declaration MATCHES "^${blanks}void${call}LineConsole${blanks}&")
      list(APPEND styles line)
    elseif(declaration MATCHES "^${blanks}int${call}StreamConsole${blanks}&")
      list(APPEND styles stream)
    endif()
  endforeach()
  list(REMOVE_DUPLICATES styles)
  list(LENGTH styles count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${name}: cannot read the logic's signature in ${source}: the build needs one line "
                        "\"void ${logic}(console::LineConsole& con)\" (line style) or "
                        "\"int ${logic}(console::StreamConsole& con)\" (stream style)")
  endif()
  set(${out} ${styles} PARENT_SCOPE)
endfunction()
