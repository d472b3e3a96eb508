// Reads one input, a file or standard input, in chunks that end at line ends, so that chunks can
// be decoded and checked apart and in any order. A chunk holds at least `chunkBytes` bytes unless
// the input ends first or a line is too long for it. A line ends at LF, CR LF or a CR alone (the
// line end of old Mac files), as ForEachLine reads lines.
//
// A line longer than `pieceBytes` (text without line ends) comes in pieces, so that memory stays
// bounded: each piece but the last is one chunk, cut where LinePieceEnd says, so no word is cut
// unless the line holds a run that long without a break.
// Where a line is cut depends only on the line, never on how the input was read. The chunk after
// a cut continues the line: `firstColumn` counts the characters of the line before it. (A word
// split by a stray space right at a cut is reported as its two parts.)
//
// Next()* until it returns false, then error() says whether the input ended or failed.
#ifndef URDUSPELL_TOOLS_CHUNKREADER_H_
#define URDUSPELL_TOOLS_CHUNKREADER_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common.h"

namespace urduspell::cli {

// Lines longer than this are read in pieces, by the checker and in pipe mode. Fixed, so that the
// cuts, and so the answers, do not depend on chunk sizes or jobs.
inline constexpr std::size_t kLinePieceBytes = 1 << 20;

// A piece size as the readers take it: even, so that a piece of UTF-16 ends on a code unit, and
// at least 8 bytes, room for a character in either encoding and for a byte-order mark.
std::size_t PieceSize(std::size_t requested);

// Where the first piece of a line ends. `bytes` holds the line's next bytes, no line end among
// them, at least `pieceBytes` (a PieceSize) of them unless the input ends first. The piece ends
// after the last blank of its first `pieceBytes` bytes, failing that after the last ASCII
// punctuation that no word goes on across, failing that between two characters.
std::size_t LinePieceEnd(std::string_view bytes, std::size_t pieceBytes, Encoding encoding);

struct Chunk {
  std::string bytes;  // lines or a piece of one, in `encoding`, without the byte-order mark
  Encoding encoding = Encoding::kUtf8;
  std::uint64_t firstLine = 1;    // the number of the chunk's first line in the input
  std::uint64_t firstColumn = 0;  // characters of that line in the chunks before this one
  std::size_t inputBytes = 0;     // bytes of the input consumed, the mark included
};

class ChunkReader {
 public:
  // Opens the file, or standard input for "-"; on failure error() says why.
  ChunkReader(const std::string& name, std::size_t chunkBytes, std::size_t pieceBytes);
  ~ChunkReader();
  ChunkReader(const ChunkReader&) = delete;
  ChunkReader& operator=(const ChunkReader&) = delete;

  // Fills `chunk` with the next lines. False at the end of the input or on an error.
  bool Next(Chunk& chunk);
  // Why the input could not be read (a system message or a decoding error); empty otherwise.
  const std::string& error() const { return error_; }

 private:
  bool Fill(std::size_t wanted);
  bool ReadMark();
  std::size_t LastLineEnd() const;
  std::uint64_t CountLineEnds(std::string_view bytes) const;
  std::uint64_t CountCharacters(std::string_view bytes) const;

  int fd_ = -1;
  bool ownsFd_ = false;
  bool regularFile_ = false;
  std::uint64_t fileSize_ = 0;
  std::size_t pieceBytes_;  // even, so that a piece of UTF-16 ends on a code unit; at least 8
  std::size_t chunkBytes_;  // at most pieceBytes_
  bool started_ = false;
  bool atEnd_ = false;
  std::size_t markLength_ = 0;
  Encoding encoding_ = Encoding::kUtf8;
  std::uint64_t nextLine_ = 1;
  std::uint64_t nextColumn_ = 0;
  std::string buffer_;  // read, not yet handed out
  std::string error_;
};

}  // namespace urduspell::cli

#endif  // URDUSPELL_TOOLS_CHUNKREADER_H_
