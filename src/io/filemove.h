// Atomic rewrites. A file is written whole under a temporary name beside it, then takes the place
// of the old one in one step: readers see either the old file whole or the new one whole, and a
// reader that holds the old file open keeps reading the old bytes.
#ifndef URDUSPELL_IO_FILEMOVE_H_
#define URDUSPELL_IO_FILEMOVE_H_

#include <string>

#include "io/filemode.h"
#include "io/filewriter.h"

namespace urduspell {

// Moves `from` to `to` on the same file system, replacing `to`. False (and both left as they
// were) when the move cannot be made: `to` is a folder, say.
bool MoveReplacing(const std::string& from, const std::string& to);

// Writes the file `target` names through a temporary file in the same folder, named after it
// (so a name of more than 234 bytes cannot be written). When `target` is a symbolic link, the
// file it leads to is the one replaced (or made) and the link stays. The new file has the old
// one's permissions; a file with other names (hard links) is parted from them.
//
//   ReplacingFile out(path);
//   if (!out.Open(FileMode::Unicode)) ...;   // no temporary file could be made
//   out.Writer().WriteBlock(...);
//   if (!out.Commit()) ...;                  // not written whole, or not moved: target unchanged
//
// A file that is never committed is removed when the object goes.
class ReplacingFile {
 public:
  explicit ReplacingFile(std::string target);
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  bool Open(FileMode mode);
  FileWriter& Writer() { return writer_; }
  // Closes the temporary file and moves it into place once every byte reached it.
  bool Commit();

 private:
  void Discard();

  std::string target_;
  std::string temporary_;
  FileWriter writer_;
};

}  // namespace urduspell

#endif  // URDUSPELL_IO_FILEMOVE_H_
