# Linux on 64-bit ARM, cross-compiled with Debian's g++-aarch64-linux-gnu; the unit tests and the
# programs run under qemu-user, which finds the target's shared libraries under the sysroot.
#   cmake --preset linux-arm64   (or -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-aarch64-linux-gnu.cmake)
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

set(CONSOLE_TARGET_SYSROOT /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH ${CONSOLE_TARGET_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)  # build tools (gzip, sh) are the host's
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(CONSOLE_QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CONSOLE_QEMU_AARCH64} -L ${CONSOLE_TARGET_SYSROOT})
# qemu's option that gives the program an argv[0] of its own, for the tests of the invoked name.
set(CONSOLE_EMULATOR_ARGV0_OPTION -0)
