# Windows x86-64, cross-compiled with Debian's mingw-w64 (the POSIX thread model, which C++ threads
# and mutexes need); the unit tests and the programs run under wine.
#   cmake --preset windows   (or -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-w64.cmake)
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)  # build tools (gzip, sh) are the host's
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# libgcc, libstdc++ and winpthread linked in, so that every .exe needs no DLL besides Windows' own
# (KERNEL32, msvcrt). A cache entry given on the command line, or by a preset, replaces this.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Wine with a prefix of the build's own (created by the test configuration, tests/CMakeLists.txt),
# without its debug channels, and without the .NET and HTML engines that a new prefix offers to
# install. `env` sets them for wine, so that the runner is one command line wherever it is used.
if(NOT DEFINED CONSOLE_WINE_PREFIX)
  set(CONSOLE_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix CACHE PATH "The wine prefix the tests run the programs in")
endif()
find_program(CONSOLE_ENV env REQUIRED)
find_program(CONSOLE_WINE wine REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CONSOLE_ENV} WINEPREFIX=${CONSOLE_WINE_PREFIX} WINEDEBUG=-all
                                  WINEDLLOVERRIDES=mscoree,mshtml= ${CONSOLE_WINE})
