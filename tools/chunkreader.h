// Reads one input, a file or standard input, in chunks that end at line ends, so that chunks can
// be decoded and checked apart and in any order. A chunk holds at least `chunkBytes` bytes unless
// the input ends first; it holds more when a line is longer (lines are never cut).
//
// Next()* until it returns false, then error() says whether the input ended or failed.
#ifndef URDUSPELL_TOOLS_CHUNKREADER_H_
#define URDUSPELL_TOOLS_CHUNKREADER_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include "common.h"

namespace urduspell::cli {

struct Chunk {
  std::string bytes;  // whole lines in `encoding`, without the byte-order mark
  Encoding encoding = Encoding::kUtf8;
  std::uint64_t firstLine = 1;  // the number of the chunk's first line in the input
  std::size_t inputBytes = 0;   // bytes of the input consumed, the mark included
};

class ChunkReader {
 public:
  // Opens the file, or standard input for "-"; on failure error() says why.
  ChunkReader(const std::string& name, std::size_t chunkBytes);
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

  int fd_ = -1;
  bool ownsFd_ = false;
  bool regularFile_ = false;
  std::uint64_t fileSize_ = 0;
  std::size_t chunkBytes_;
  bool started_ = false;
  bool atEnd_ = false;
  std::size_t markLength_ = 0;
  Encoding encoding_ = Encoding::kUtf8;
  std::uint64_t nextLine_ = 1;
  std::string buffer_;  // read, not yet handed out
  std::string error_;
};

}  // namespace urduspell::cli

#endif  // URDUSPELL_TOOLS_CHUNKREADER_H_
