# 32-bit Windows with MinGW-w64:
#   cmake -S . -B build-windows/i686-build \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-w64-i686.cmake
# (scripts/build-windows does this and installs the result.)
set(URDUSPELL_MINGW_TRIPLET i686-w64-mingw32)
set(URDUSPELL_MINGW_PROCESSOR x86)
set(URDUSPELL_MINGW_SHARED_LIBGCC ON)  # DWARF unwinding: see mingw-w64.cmake
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
