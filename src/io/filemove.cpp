#include "io/filemove.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cstdio>
#endif

namespace urduspell {

bool MoveReplacing(const std::string& from, const std::string& to) {
#ifdef _WIN32
  // rename never replaces an existing file on Windows; MoveFileEx does, in one step on one
  // volume, and with WRITE_THROUGH returns only once the move has reached the disk. The names
  // take the same (ANSI) code page as the fopen calls that made the files.
  return MoveFileExA(from.c_str(), to.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
  // POSIX rename replaces an existing file atomically.
  return std::rename(from.c_str(), to.c_str()) == 0;
#endif
}

}  // namespace urduspell
