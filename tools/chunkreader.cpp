#include "chunkreader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace urduspell::cli {

ChunkReader::ChunkReader(const std::string& name, std::size_t chunkBytes)
    : chunkBytes_(std::max<std::size_t>(chunkBytes, 1)) {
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

// One past the last line end in the buffer, or 0 when it holds none.
std::size_t ChunkReader::LastLineEnd() const {
  if (encoding_ == Encoding::kUtf8) {
    const std::size_t at = buffer_.rfind('\n');
    return at == std::string::npos ? 0 : at + 1;
  }
  const char low = encoding_ == Encoding::kUtf16LE ? '\n' : '\0';
  const char high = encoding_ == Encoding::kUtf16LE ? '\0' : '\n';
  for (std::size_t i = buffer_.size() / 2; i > 0; --i) {
    if (buffer_[2 * i - 2] == low && buffer_[2 * i - 1] == high) return 2 * i;
  }
  return 0;
}

std::uint64_t ChunkReader::CountLineEnds(std::string_view bytes) const {
  if (encoding_ == Encoding::kUtf8) {
    return static_cast<std::uint64_t>(std::count(bytes.begin(), bytes.end(), '\n'));
  }
  const char low = encoding_ == Encoding::kUtf16LE ? '\n' : '\0';
  const char high = encoding_ == Encoding::kUtf16LE ? '\0' : '\n';
  std::uint64_t count = 0;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    count += bytes[i] == low && bytes[i + 1] == high;
  }
  return count;
}

bool ChunkReader::Next(Chunk& chunk) {
  if (!started_ && !ReadMark()) return false;
  std::size_t wanted = chunkBytes_;
  std::size_t cut = 0;
  for (;;) {
    if (!Fill(wanted)) return false;
    cut = LastLineEnd();
    if (atEnd_) {
      cut = buffer_.size();
      break;
    }
    if (cut > 0) break;
    wanted = buffer_.size() * 2;  // a line longer than a chunk: read on to its end
  }
  if (cut == 0) return false;
  chunk.encoding = encoding_;
  chunk.firstLine = nextLine_;
  chunk.inputBytes = cut + markLength_;
  markLength_ = 0;
  // The chunk takes the buffer; only the start of the next line is copied back.
  std::swap(chunk.bytes, buffer_);
  buffer_.assign(chunk.bytes, cut);
  chunk.bytes.resize(cut);
  nextLine_ += CountLineEnds(chunk.bytes);
  return true;
}

}  // namespace urduspell::cli
