// The command-line checker's reader: any file bytes, read in chunks and line pieces of any size.
// The input's first two bytes choose the sizes; the rest is the file. The chunks must give the
// file back in order (less its byte-order mark), none larger than a piece; each must begin at the
// line and column it says (columns in characters, as the reports count them); a cut inside a line
// must fall between characters; and where lines are cut must not depend on the chunk size. Lines
// end at LF, CR LF or a CR alone.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "chunkreader.h"
#include "fuzz_util.h"
#include "host/text.h"

namespace {

using namespace urduspell::cli;

struct Reading {
  std::string text;                 // the chunks' bytes, in order
  std::vector<std::size_t> starts;  // where each chunk begins in `text`
  std::vector<std::uint64_t> lines, columns;
  std::size_t consumed = 0;  // the chunks' inputBytes
  Encoding encoding = Encoding::kUtf8;
  bool failed = false;
};

Reading Read(const std::string& file, std::size_t chunkBytes, std::size_t pieceBytes) {
  Reading r;
  ChunkReader reader(file, chunkBytes, pieceBytes);
  Chunk chunk;
  while (reader.Next(chunk)) {
    if (chunk.bytes.empty()) fuzzutil::Fail("an empty chunk");
    if (chunk.bytes.size() > PieceSize(pieceBytes)) {
      fuzzutil::Fail("a chunk larger than a piece");
    }
    r.starts.push_back(r.text.size());
    r.lines.push_back(chunk.firstLine);
    r.columns.push_back(chunk.firstColumn);
    r.text += chunk.bytes;
    r.consumed += chunk.inputBytes;
    r.encoding = chunk.encoding;
  }
  r.failed = !reader.error().empty();
  return r;
}

// Bytes per code unit of the reading's text.
std::size_t UnitBytes(const Reading& r) { return r.encoding == Encoding::kUtf8 ? 1 : 2; }

// The code unit at byte i of the reading's text (a byte of UTF-8).
char16_t UnitOf(const Reading& r, std::size_t i) {
  const auto b0 = static_cast<unsigned char>(r.text[i]);
  if (r.encoding == Encoding::kUtf8) return b0;
  const auto b1 = static_cast<unsigned char>(r.text[i + 1]);
  return static_cast<char16_t>(r.encoding == Encoding::kUtf16LE ? b0 | (b1 << 8) : (b0 << 8) | b1);
}

// Whether the unit at byte i of the text ends a line: LF, or a CR without an LF after it.
bool EndsLine(const Reading& r, std::size_t i) {
  const std::size_t unit = UnitBytes(r);
  const char16_t c = UnitOf(r, i);
  const bool lastUnit = i + 2 * unit > r.text.size();
  return c == u'\n' || (c == u'\r' && (lastUnit || UnitOf(r, i + unit) != u'\n'));
}

// Chunk starts that are not line starts: where lines were cut into pieces.
std::vector<std::size_t> Cuts(const Reading& r) {
  const std::size_t unit = UnitBytes(r);
  std::vector<std::size_t> cuts;
  for (const std::size_t s : r.starts) {
    if (s > 0 && !EndsLine(r, s - unit)) cuts.push_back(s);
  }
  return cuts;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (fuzzutil::SeedFolder() != nullptr) {
    using fuzzutil::Ur;
    const std::u16string line = Ur("ktab dwst, sab. ktab\tdwst ") + u"\U0001F600\U0001F600";
    std::u16string emoji;
    for (int i = 0; i < 9; ++i) emoji += u"\U0001F600";
    fuzzutil::WriteSeeds({
        std::string("\x10\x20", 2) + urduspell::host::ToUtf8(line + u"\n" + line + line),
        std::string("\x07\x0C", 2) + fuzzutil::Utf16(line + u"\r\n" + line + line),
        std::string("\x04\x08", 2) + urduspell::host::ToUtf8(line + u"\r" + line + u"\r\r\n"),
        std::string("\x03\x09\xFE\xFF\x06\x27\xD8\x3D\xDE\x00\x00\x0A\x06\x28", 14),  // UTF-16BE
        std::string("\x05\x0A", 2) + urduspell::host::ToUtf8(std::u16string(40, u'\u06A9')),
        // Runs without a blank or punctuation: cut between characters, never inside a pair.
        std::string("\x01\x09", 2) + fuzzutil::Utf16(emoji + Ur("ktab ") + emoji),
        std::string("\x02\x09", 2) + urduspell::host::ToUtf8(emoji + Ur(" ktab")),
    });
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2 || size > 8192) return -1;
  const std::size_t chunkBytes = data[0] % 64 + 1;
  const std::size_t pieceBytes = data[1] % 64 + 1;
  const std::string_view file(reinterpret_cast<const char*>(data) + 2, size - 2);
  static const int fd = memfd_create("urduspell-fuzz-chunks", 0);
  if (fd < 0) fuzzutil::Fail("no memfd");
  if (ftruncate(fd, 0) != 0 ||
      pwrite(fd, file.data(), file.size(), 0) != static_cast<ssize_t>(file.size())) {
    fuzzutil::Fail("cannot write the memfd");
  }
  const std::string name = "/proc/self/fd/" + std::to_string(fd);

  const Reading r = Read(name, chunkBytes, pieceBytes);
  const urduspell::host::ByteOrderMark mark = urduspell::host::ReadByteOrderMark(file);
  if (r.failed) {
    // The reader itself refuses only UTF-16 of an odd length.
    if (mark.encoding == Encoding::kUtf8 || (file.size() - mark.length) % 2 == 0) {
      fuzzutil::Fail("the reader failed on readable input");
    }
    return 0;
  }
  if (r.text != file.substr(mark.length)) fuzzutil::Fail("the chunks do not give the file back");
  // (A file of its mark alone gives no chunk to count the mark in.)
  if (r.consumed != (r.text.empty() ? 0 : file.size())) {
    fuzzutil::Fail("inputBytes do not add up to the file");
  }

  // Line and column of every chunk start, counted on the text before it as a report counts them.
  const std::size_t unit = UnitBytes(r);
  const bool decodes = urduspell::host::Decode(r.text, r.encoding).error.empty();
  std::uint64_t line = 1;
  std::size_t lineStart = 0;
  std::size_t at = 0;
  for (std::size_t k = 0; k < r.starts.size(); ++k) {
    for (; at < r.starts[k]; at += unit) {
      if (EndsLine(r, at)) {
        ++line;
        lineStart = at + unit;
      }
    }
    if (r.lines[k] != line) fuzzutil::Fail("a chunk says the wrong line");
    if (!decodes) continue;  // malformed UTF-8: refused when decoded, columns moot
    const auto before = urduspell::host::Decode(
        std::string_view(r.text).substr(lineStart, r.starts[k] - lineStart), r.encoding);
    if (!before.error.empty()) fuzzutil::Fail("a line was cut inside a UTF-8 sequence");
    if (r.columns[k] != urduspell::host::CodePoints(before.text)) {
      fuzzutil::Fail("a chunk says the wrong column (a cut inside a surrogate pair?)");
    }
  }

  // The same pieces whatever the chunk size.
  const Reading other = Read(name, chunkBytes % 5 + 1, pieceBytes);
  if (Cuts(other) != Cuts(r)) fuzzutil::Fail("the lines were cut elsewhere with other chunks");
  return 0;
}
