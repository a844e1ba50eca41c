# The build's own compile and link options, kept apart from CMAKE_CXX_FLAGS and
# CMAKE_EXE_LINKER_FLAGS. CMake fills those two from the environment's CXXFLAGS and LDFLAGS at the
# first configure, which is how a package build (dpkg-buildflags) hands over its flags, so a preset
# or a cache entry that set them would throw the environment's away. CPPFLAGS, which CMake does not
# read, is kept in CONSOLE_CPPFLAGS from the first configure's environment, so that a later run of
# cmake (by make, without that environment) keeps it.
#   CONSOLE_WARNINGS    warning options for every compile (the presets: -Wall -Wextra -Wpedantic
#                       -Wconversion -Wsign-conversion)
#   CONSOLE_SANITIZERS  sanitizer options for every compile and link (the sanitize and fuzz presets)
#   CONSOLE_CPPFLAGS    preprocessor options for every compile
#   CONSOLE_HARDENING   Debian's default hardening (the package preset)
# A fuzz build (BUILD_FUZZERS) also compiles everything with libFuzzer's coverage instrumentation;
# only the fuzz targets link libFuzzer itself (add_fuzzer).
set(CONSOLE_WARNINGS "" CACHE STRING "Warning options for every compile (-Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion)")
set(CONSOLE_SANITIZERS "" CACHE STRING "Sanitizer options for every compile and link (-fsanitize=address,undefined)")
set(CONSOLE_CPPFLAGS "$ENV{CPPFLAGS}" CACHE STRING "Preprocessor options for every compile (the first configure takes CPPFLAGS)")
option(CONSOLE_HARDENING "Debian's default hardening: stack protector, stack clash and control flow protection, fortified calls, format checks, PIE, RELRO, immediate binding" OFF)

separate_arguments(console_cppflags UNIX_COMMAND "${CONSOLE_CPPFLAGS}")
separate_arguments(console_warnings UNIX_COMMAND "${CONSOLE_WARNINGS}")
separate_arguments(console_sanitizers UNIX_COMMAND "${CONSOLE_SANITIZERS}")
add_compile_options(${console_cppflags} ${console_warnings} ${console_sanitizers})
add_link_options(${console_sanitizers})
if(BUILD_FUZZERS)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# What dpkg-buildflags gives a package build by default, and bindnow (its hardening=+bindnow),
# which lintian asks for, so that the package is hardened without that environment too. A
# _FORTIFY_SOURCE that the environment sets already is left as it is: a second definition at
# another level would only draw a redefinition warning. A static program (STATIC_PROGRAMS) stays a
# static executable, not a PIE.
if(CONSOLE_HARDENING)
  include(CheckPIESupported)
  check_pie_supported(LANGUAGES CXX)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
  if(NOT "${CMAKE_CXX_FLAGS} ${CONSOLE_CPPFLAGS}" MATCHES "_FORTIFY_SOURCE")
    add_compile_options(-D_FORTIFY_SOURCE=2)
  endif()
  add_link_options(-Wl,-z,relro -Wl,-z,now)
  # Newer Debian releases add these two by default where the compiler takes them for its target
  # (-fcf-protection on x86 only).
  include(CheckCXXCompilerFlag)
  check_cxx_compiler_flag(-fstack-clash-protection CONSOLE_STACK_CLASH_PROTECTION)
  check_cxx_compiler_flag(-fcf-protection CONSOLE_CF_PROTECTION)
  if(CONSOLE_STACK_CLASH_PROTECTION)
    add_compile_options(-fstack-clash-protection)
  endif()
  if(CONSOLE_CF_PROTECTION)
    add_compile_options(-fcf-protection)
  endif()
endif()
