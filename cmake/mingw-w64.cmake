# Shared part of the Windows cross toolchains (cmake/toolchain-mingw-w64-*.cmake set
# URDUSPELL_MINGW_TRIPLET first). The POSIX thread variant of MinGW-w64 gives std::thread and
# std::mutex; its runtime (libgcc, libstdc++, winpthread) is linked into every binary, so the DLL
# and the test programs are single files that need nothing but Windows itself.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${URDUSPELL_MINGW_PROCESSOR})

find_program(CMAKE_C_COMPILER NAMES ${URDUSPELL_MINGW_TRIPLET}-gcc-posix ${URDUSPELL_MINGW_TRIPLET}-gcc
             REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${URDUSPELL_MINGW_TRIPLET}-g++-posix ${URDUSPELL_MINGW_TRIPLET}-g++
             REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${URDUSPELL_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${URDUSPELL_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")

# Test programs run through Wine when one is there (64-bit only on most Linux machines).
if(NOT DEFINED CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(URDUSPELL_WINE NAMES wine)
  if(URDUSPELL_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${URDUSPELL_WINE})
  endif()
endif()
