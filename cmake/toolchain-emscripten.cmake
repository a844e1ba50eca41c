# WebAssembly with Debian's emscripten (emcc 3.1.6): the programs as NAME.js and NAME.wasm, run by
# node for the tests and by the page's engine (web/engine/) in a browser or in node.
#   cmake --preset web   (or -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-emscripten.cmake)
# emcmake is not needed (it hands node 20 an option node refuses): this file is the whole set-up.
set(CONSOLE_EMSCRIPTEN_ROOT /usr/share/emscripten CACHE PATH "Where emscripten is installed")
if(NOT EXISTS ${CONSOLE_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)
  message(FATAL_ERROR "emscripten was not found in ${CONSOLE_EMSCRIPTEN_ROOT} (Debian: apt-get install emscripten)")
endif()

# emcc runs node for its JavaScript passes, which need acorn from Debian's node modules: the
# compiler and the linker start with NODE_PATH set, here and at every build step, whatever the
# caller's environment says.
set(CONSOLE_NODE_MODULES /usr/share/nodejs CACHE PATH "The node modules emcc's JavaScript passes load (acorn)")
set(ENV{NODE_PATH} ${CONSOLE_NODE_MODULES})
set(CMAKE_CXX_COMPILER_LAUNCHER env NODE_PATH=${CONSOLE_NODE_MODULES})
set(CMAKE_C_COMPILER_LAUNCHER env NODE_PATH=${CONSOLE_NODE_MODULES})
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=${CONSOLE_NODE_MODULES})
set(CMAKE_C_LINKER_LAUNCHER env NODE_PATH=${CONSOLE_NODE_MODULES})

include(${CONSOLE_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)

# emscripten's file makes its sysroot the default install prefix; the web build installs nothing a
# page uses (its help names the page's own copy of the documentation), so the usual default stays.
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
  set(CMAKE_INSTALL_PREFIX /usr/local CACHE PATH "Install path prefix" FORCE)
endif()

# C++ exceptions carry the consoles' early ends (emcc leaves them out by default). The runtime
# exits with the program, so that its status and its last output are kept; the memory grows as the
# program asks, up to what its host allows (the engine hands over a memory of its own, whose
# maximum is the run's memory cap); the same file runs in a page, in a worker and under node.
# Asyncify lets a read wait for the page's terminal (the one import that waits:
# wasi_snapshot_preview1.fd_read) while the page goes on. One build serves both a run on given
# input and a run at the terminal: Asyncify adds 117 KB to the fifteen builds' 638 KB gzipped
# (a second build of each would add 755 KB), no time to align-cost's alignment (32767 x 32767:
# 0.31 s and 0.32 s under node) and about a third to a program that does little but read
# (fest-queries on a million commands: 0.19 s and 0.24 to 0.31 s).
set(CMAKE_CXX_FLAGS_INIT "-fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1 -sIMPORTED_MEMORY=1 \
-sASYNCIFY=1 -sASYNCIFY_IMPORTS=wasi_snapshot_preview1.fd_read -sENVIRONMENT=web,worker,node -sNODEJS_CATCH_EXIT=0 -sNODEJS_CATCH_REJECTION=0")

# The tests run the programs under node, started with the program's JavaScript file.
find_program(CONSOLE_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CONSOLE_NODE} CACHE FILEPATH "The emulator for the target system" FORCE)
