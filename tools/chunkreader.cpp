#include "chunkreader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unicode/utf16.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

namespace urduspell::cli {

std::size_t PieceSize(std::size_t requested) {
  return std::max<std::size_t>(requested + requested % 2, 8);
}

ChunkReader::ChunkReader(const std::string& name, std::size_t chunkBytes, std::size_t pieceBytes)
    : pieceBytes_(PieceSize(pieceBytes)),
      chunkBytes_(std::clamp<std::size_t>(chunkBytes, 1, pieceBytes_)) {
  if (name == "-") {
    fd_ = STDIN_FILENO;
  } else {
    fd_ = open(name.c_str(), O_RDONLY | O_CLOEXEC);
    ownsFd_ = fd_ >= 0;
  }
  struct stat info {};
  if (fd_ < 0 || fstat(fd_, &info) != 0) {
    error_ = std::strerror(errno);
    atEnd_ = true;
    return;
  }
  regularFile_ = S_ISREG(info.st_mode);
  fileSize_ = static_cast<std::uint64_t>(info.st_size);
}

ChunkReader::~ChunkReader() {
  if (ownsFd_) close(fd_);
}

// Reads until the buffer holds `wanted` bytes or the input ends. False on a read error.
bool ChunkReader::Fill(std::size_t wanted) {
  while (!atEnd_ && buffer_.size() < wanted) {
    const std::size_t have = buffer_.size();
    buffer_.resize(wanted);
    const ssize_t n = read(fd_, buffer_.data() + have, wanted - have);
    buffer_.resize(have + static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
    if (n == 0) atEnd_ = true;
    if (n < 0 && errno != EINTR) {
      error_ = std::strerror(errno);
      atEnd_ = true;
      return false;
    }
  }
  return true;
}

bool ChunkReader::ReadMark() {
  started_ = true;
  if (!Fill(3)) return false;
  const ByteOrderMark mark = ReadByteOrderMark(buffer_);
  encoding_ = mark.encoding;
  markLength_ = mark.length;
  buffer_.erase(0, mark.length);
  // A file's size tells before the first chunk that its UTF-16 is cut short.
  if (encoding_ != Encoding::kUtf8 && regularFile_ && (fileSize_ - markLength_) % 2 != 0) {
    error_ = "not valid UTF-16 text (odd number of bytes)";
    atEnd_ = true;
    return false;
  }
  return true;
}

namespace {

// The code unit that starts at byte `offset` (a byte of UTF-8).
char16_t UnitAt(std::string_view bytes, std::size_t offset, Encoding encoding) {
  const auto b0 = static_cast<unsigned char>(bytes[offset]);
  if (encoding == Encoding::kUtf8) return b0;
  const auto b1 = static_cast<unsigned char>(bytes[offset + 1]);
  return static_cast<char16_t>(encoding == Encoding::kUtf16LE ? b0 | (b1 << 8) : (b0 << 8) | b1);
}

std::size_t UnitBytes(Encoding encoding) { return encoding == Encoding::kUtf8 ? 1 : 2; }

}  // namespace

// One past the last line end in the buffer, or 0 when it holds none. A line ends at LF, or at a CR
// that no LF follows (old Mac files); a CR that ends the buffer waits for the next unit, which
// tells whether the LF after it is the line end. (At the end of the input the reader takes the
// whole buffer without asking.)
std::size_t ChunkReader::LastLineEnd() const {
  if (encoding_ == Encoding::kUtf8) {
    for (std::size_t at = buffer_.find_last_of("\r\n"); at != std::string::npos;
         at = at == 0 ? std::string::npos : buffer_.find_last_of("\r\n", at - 1)) {
      if (buffer_[at] == '\n' || at + 1 < buffer_.size()) return at + 1;
    }
    return 0;
  }
  const std::size_t units = buffer_.size() / 2;
  for (std::size_t i = units; i > 0; --i) {
    const char16_t c = UnitAt(buffer_, 2 * i - 2, encoding_);
    // A CR before the last unit has no LF after it: that LF would have been found first.
    if (c == u'\n' || (c == u'\r' && i < units)) return 2 * i;
  }
  return 0;
}

// The line ends of a chunk that ends at a line end or at the end of the input: LF, and CR without
// an LF after it, a CR that ends the chunk included.
std::uint64_t ChunkReader::CountLineEnds(std::string_view bytes) const {
  std::uint64_t count = 0;
  if (encoding_ == Encoding::kUtf8) {
    count = static_cast<std::uint64_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    for (std::size_t at = bytes.find('\r'); at != std::string_view::npos;
         at = bytes.find('\r', at + 1)) {
      count += at + 1 == bytes.size() || bytes[at + 1] != '\n';
    }
    return count;
  }
  for (std::size_t i = 0; i + 2 <= bytes.size(); i += 2) {
    const char16_t c = UnitAt(bytes, i, encoding_);
    const bool lastUnit = i + 4 > bytes.size();
    count += c == u'\n' || (c == u'\r' && (lastUnit || UnitAt(bytes, i + 2, encoding_) != u'\n'));
  }
  return count;
}

namespace {

// ASCII punctuation and symbols that no word goes on across: not the letters and digits, nor what
// the word rules keep between two letters or digits (`.` `,` `:` `;` `'` `_`).
bool SeparatesWords(char16_t c) {
  const bool letterOrDigit =
      (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
  return c < 0x80 && !letterOrDigit &&
         std::u16string_view(u".,:;'_").find(c) == std::u16string_view::npos;
}

}  // namespace

std::size_t LinePieceEnd(std::string_view bytes, std::size_t pieceBytes, Encoding encoding) {
  const std::size_t unit = UnitBytes(encoding);
  const std::size_t limit = std::min(bytes.size(), pieceBytes) / unit * unit;
  const auto unitAt = [&](std::size_t offset) { return UnitAt(bytes, offset, encoding); };
  const auto after = [&](auto&& take) -> std::size_t {
    for (std::size_t end = limit; end >= unit; end -= unit) {
      if (take(end)) return end;
    }
    return 0;
  };
  std::size_t end = after([&](std::size_t e) {
    const char16_t c = unitAt(e - unit);
    return c == u' ' || c == u'\t';
  });
  if (end == 0) end = after([&](std::size_t e) { return SeparatesWords(unitAt(e - unit)); });
  if (end == 0) {
    // Between two characters: not before a UTF-8 continuation byte, not inside a surrogate pair
    // (at the end of `bytes`, where the next byte is unknown, only after a UTF-16 unit that is
    // not a lead surrogate).
    end = after([&](std::size_t e) {
      if (e == bytes.size()) return encoding != Encoding::kUtf8 && !U16_IS_LEAD(unitAt(e - 2));
      if (encoding == Encoding::kUtf8) return (unitAt(e) & 0xC0) != 0x80;
      return !(U16_IS_LEAD(unitAt(e - 2)) && U16_IS_TRAIL(unitAt(e)));
    });
  }
  return end > 0 ? end : limit;  // only continuation bytes: not UTF-8, which decoding will say
}

// Characters as the reports count them (CodePoints). UTF-8 is counted on its bytes: it need not
// decode here, and a malformed piece is refused when it is checked.
std::uint64_t ChunkReader::CountCharacters(std::string_view bytes) const {
  if (encoding_ == Encoding::kUtf8) {
    return static_cast<std::uint64_t>(std::count_if(bytes.begin(), bytes.end(), [](char b) {
      return (static_cast<unsigned char>(b) & 0xC0) != 0x80;
    }));
  }
  // UTF-16 always decodes (a piece ends on a code unit and never inside a surrogate pair).
  return CodePoints(Decode(bytes, encoding_).text);
}

bool ChunkReader::Next(Chunk& chunk) {
  if (!started_ && !ReadMark()) return false;
  std::size_t wanted = chunkBytes_;
  std::size_t cut = 0;
  bool piece = false;
  for (;;) {
    if (!Fill(wanted)) return false;
    cut = LastLineEnd();
    if (atEnd_) {
      cut = buffer_.size();
      break;
    }
    if (cut > 0) break;
    // A line longer than a chunk: read on to its end, or to a piece of it. The buffer never
    // holds more than a piece, so a line longer than a piece is always cut, and where.
    if (buffer_.size() >= pieceBytes_) {
      cut = LinePieceEnd(buffer_, pieceBytes_, encoding_);
      // Not after a CR that ends the buffer: whether it ends the line is not known yet.
      const std::size_t unit = UnitBytes(encoding_);
      if (cut == buffer_.size() && cut > unit && UnitAt(buffer_, cut - unit, encoding_) == u'\r') {
        cut -= unit;
      }
      piece = true;
      break;
    }
    wanted = std::min(buffer_.size() * 2, pieceBytes_);
  }
  if (cut == 0) return false;
  chunk.encoding = encoding_;
  chunk.firstLine = nextLine_;
  chunk.firstColumn = nextColumn_;
  chunk.inputBytes = cut + markLength_;
  markLength_ = 0;
  // The chunk takes the buffer; only the start of the next line is copied back.
  std::swap(chunk.bytes, buffer_);
  buffer_.assign(chunk.bytes, cut);
  chunk.bytes.resize(cut);
  if (piece) {
    nextColumn_ += CountCharacters(chunk.bytes);
  } else {
    nextLine_ += CountLineEnds(chunk.bytes);
    nextColumn_ = 0;
  }
  return true;
}

}  // namespace urduspell::cli
