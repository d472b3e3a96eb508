// MoveReplacing: the last step of an atomic rewrite. A finished file takes the place of another in
// one step, replacing it if it exists; readers see either the old file whole or the new one whole.
#ifndef URDUSPELL_IO_FILEMOVE_H_
#define URDUSPELL_IO_FILEMOVE_H_

#include <string>

namespace urduspell {

// Moves `from` to `to` on the same file system, replacing `to`. False (and both left as they
// were) when the move cannot be made: `to` is a folder, say.
bool MoveReplacing(const std::string& from, const std::string& to);

}  // namespace urduspell

#endif  // URDUSPELL_IO_FILEMOVE_H_
