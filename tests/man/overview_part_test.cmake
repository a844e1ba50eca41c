# console-programs(7) takes the README's part "Checking answers over many inputs" as a section of
# its own where the README has one, and has no such section where it has none: the overview
# rendered from the README without the part and with a scratch one, whose code block holds a line
# that starts with "#" (a comment, not a subsection) and which has a subsection of its own.
# usage: cmake -DSOURCE_DIR=... -DSCRATCH=... -P overview_part_test.cmake
cmake_minimum_required(VERSION 3.25)
set(PROJECT_SOURCE_DIR ${SOURCE_DIR})
set(PROJECT_NAME console-programs)
set(PROJECT_VERSION 0)
set(CMAKE_INSTALL_FULL_DOCDIR /usr/share/doc/console-programs)
include(${SOURCE_DIR}/cmake/overview_page.cmake)

file(READ ${SOURCE_DIR}/README.md readme)
string(REGEX REPLACE "\n##[#]? Checking answers over many inputs\n.*(\n## )" "\\1" without "${readme}")
set(part [=[
## Checking answers over many inputs

A loop over a folder of inputs:

```sh
# the outputs beside the inputs
for input in cases/*.txt; do morse-line < "$input" > "${input%.txt}.got"; done
```

### Comparing

- With `cmp`, byte for byte.
]=])
set(pages "")
foreach(form without with)
  if(form STREQUAL "with")
    set(text "${without}${part}")
  else()
    set(text "${without}")
  endif()
  overview_page("${text}" /usr/share/doc/console-programs ${SCRATCH}/${form}.7)
  file(READ ${SCRATCH}/${form}.7 page_${form})
endforeach()

set(heading ".SH \"CHECKING ANSWERS OVER MANY INPUTS\"\n")
if(page_without MATCHES "CHECKING ANSWERS")
  message(FATAL_ERROR "The overview without the part has a section for it:\n${page_without}")
endif()
string(FIND "${page_with}" "${heading}" at)
string(FIND "${page_with}" ".SH \"GUARANTEES AND EXIT STATUSES\"" guarantees)
string(FIND "${page_with}" ".SH \"SEE ALSO\"" see_also)
if(at EQUAL -1 OR NOT at GREATER guarantees OR NOT see_also GREATER at)
  message(FATAL_ERROR "The overview has no section for the part after the guarantees:\n${page_with}")
endif()
string(SUBSTRING "${page_with}" ${at} -1 section)
string(SUBSTRING "${section}" 0 ${see_also} section)
set(expected [=[A loop over a folder of inputs:
.PP
.RS 4
.EX
# the outputs beside the inputs
for input in cases/*.txt; do morse\-line < "$input" > "${input%.txt}.got"; done
.EE
.RE
.SS "Comparing"
.IP \(bu 3
With \fBcmp\fR, byte for byte.
.SH]=])
set(expected "${heading}${expected}")
string(FIND "${section}" "${expected}" found)
if(NOT found EQUAL 0)
  message(FATAL_ERROR "The overview's section for the part is not as expected:\n${section}\nexpected:\n${expected}")
endif()
# Apart from the part, the two pages are the same.
string(REPLACE "${expected}" ".SH" with_removed "${page_with}")
if(NOT with_removed STREQUAL page_without)
  message(FATAL_ERROR "The part changed the overview elsewhere too")
endif()
