# 64-bit Windows with MinGW-w64:
#   cmake -S . -B build-windows/x86_64-build \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-w64-x86_64.cmake
# (scripts/build-windows does this and installs the result.)
set(URDUSPELL_MINGW_TRIPLET x86_64-w64-mingw32)
set(URDUSPELL_MINGW_PROCESSOR AMD64)
set(URDUSPELL_MINGW_SHARED_LIBGCC OFF)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
