# Shared part of the Windows cross toolchains (cmake/toolchain-mingw-w64-*.cmake set
# URDUSPELL_MINGW_TRIPLET, URDUSPELL_MINGW_PROCESSOR and URDUSPELL_MINGW_SHARED_LIBGCC first).
# The POSIX thread variant of MinGW-w64 gives std::thread and std::mutex.
#
# 64-bit: the runtime (libgcc, libstdc++, winpthread) is linked into every binary, so the DLL and
# the test programs are single files that need nothing but Windows itself. Exceptions unwind
# through Windows' own structured exception handling there, which crosses module boundaries.
#
# 32-bit: exceptions unwind with DWARF tables that libgcc registers per module. A libgcc linked
# into the DLL knows only the DLL's frames, so an exception thrown in the library could never
# reach a handler in the host. libgcc is therefore shared (libgcc_s_dw2-1.dll, which needs
# libwinpthread-1.dll) and installed beside the DLL; libstdc++ is still linked in.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${URDUSPELL_MINGW_PROCESSOR})

find_program(CMAKE_C_COMPILER REQUIRED
  NAMES ${URDUSPELL_MINGW_TRIPLET}-gcc-posix ${URDUSPELL_MINGW_TRIPLET}-gcc)
find_program(CMAKE_CXX_COMPILER REQUIRED
  NAMES ${URDUSPELL_MINGW_TRIPLET}-g++-posix ${URDUSPELL_MINGW_TRIPLET}-g++)
find_program(CMAKE_RC_COMPILER NAMES ${URDUSPELL_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${URDUSPELL_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

if(URDUSPELL_MINGW_SHARED_LIBGCC)
  set(CMAKE_EXE_LINKER_FLAGS_INIT "-shared-libgcc -static-libstdc++")
  set(CMAKE_SHARED_LINKER_FLAGS_INIT "-shared-libgcc -static-libstdc++")
  # The runtime DLLs that go beside liburduspell.dll (see cmake/install.cmake).
  set(URDUSPELL_RUNTIME_DLLS "")
  foreach(_dll libgcc_s_dw2-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${_dll}
      OUTPUT_VARIABLE _path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${_path}" OR NOT EXISTS "${_path}")
      message(FATAL_ERROR "${CMAKE_CXX_COMPILER} has no ${_dll}")
    endif()
    get_filename_component(_path "${_path}" REALPATH)
    list(APPEND URDUSPELL_RUNTIME_DLLS ${_path})
  endforeach()
else()
  set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
  set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
endif()

# Test programs run through Wine when one is there (64-bit only on most Linux machines).
if(NOT DEFINED CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(URDUSPELL_WINE NAMES wine)
  if(URDUSPELL_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${URDUSPELL_WINE})
  endif()
endif()
