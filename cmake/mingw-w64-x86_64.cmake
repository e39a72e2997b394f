# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (GCC, posix threads).
# Qt for Windows is found through CMAKE_PREFIX_PATH; nothing of the build machine's own
# libraries or packages is used.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(TELVANA_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TELVANA_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TELVANA_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TELVANA_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TELVANA_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Prefixes given for Windows libraries (Qt, googletest) are searched as roots of their own.
list(APPEND CMAKE_FIND_ROOT_PATH ${CMAKE_PREFIX_PATH})
