// A host that records the library's answers byte for byte, built the same way for Linux and for
// Windows (the public header and the shared or import library, nothing else) so that the two
// records can be compared with cmp.
//
//   cd data-folder && answers_host WORDS RECORD
//
// WORDS: UTF-8, one word per line. The data set whose config.ini is in the current directory
// is initialised (building its derived files when config.ini asks for it), then every word is
// checked. RECORD, per word: SpellCheck's result as 4 bytes little-endian, then all ten
// 40-byte suggestion buffers as they are after the call (each filled with A5 before it, so
// that bytes written past a suggestion's end or into a buffer past the count show too).
// Exit status 0, or 2 after printing an exception the library raised.
#include <urduspell/spellcheckerptr.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {

constexpr int kSuggestions = 10;
constexpr int kBufferBytes = 40;

// UTF-8 (Basic Multilingual Plane) to the handle's word bytes: UTF-16LE, 42 bytes with at least
// one zero pair after the 20 units the handle reads.
std::string WordBytes(const std::string& utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    const int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : 2;
    unsigned cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra && i + k < utf8.size(); ++k) cp = (cp << 6) | (utf8[i + k] & 0x3F);
    i += 1 + extra;
    out.push_back(static_cast<char>(cp & 0xFF));
    out.push_back(static_cast<char>(cp >> 8));
  }
  out.resize(42 > out.size() + 2 ? 42 : out.size() + 2, '\0');
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: answers_host WORDS RECORD\n");
    return 1;
  }
  std::ifstream words(argv[1], std::ios::binary);
  std::FILE* record = std::fopen(argv[2], "wb");
  if (!words || record == nullptr) {
    std::fprintf(stderr, "answers_host: cannot open %s or %s\n", argv[1], argv[2]);
    return 1;
  }
  int checked = 0;
  int misspelled = 0;
  try {
    SpellCheckerPtr checker;
    if (!checker.Initialize()) {
      std::fprintf(stderr, "answers_host: Initialize() returned false\n");
      return 1;
    }
    char buffers[kSuggestions][kBufferBytes];
    char* suggestions[kSuggestions];
    for (int i = 0; i < kSuggestions; ++i) suggestions[i] = buffers[i];
    std::string line;
    while (std::getline(words, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      std::string word = WordBytes(line);
      std::memset(buffers, 0xA5, sizeof buffers);
      const std::int32_t result =
          checker.SpellCheck(reinterpret_cast<unsigned char*>(word.data()), suggestions);
      const std::uint32_t bits = static_cast<std::uint32_t>(result);
      const unsigned char le[4] = {
          static_cast<unsigned char>(bits), static_cast<unsigned char>(bits >> 8),
          static_cast<unsigned char>(bits >> 16), static_cast<unsigned char>(bits >> 24)};
      std::fwrite(le, 1, 4, record);
      std::fwrite(buffers, 1, sizeof buffers, record);
      ++checked;
      if (result >= 0) ++misspelled;
    }
  } catch (TRELVAException& ex) {
    std::fprintf(stderr, "answers_host: %s\n", ex.GetFormattedMessage().c_str());
    std::fclose(record);
    return 2;
  }
  if (std::fclose(record) != 0) return 1;
  std::printf("%d words checked, %d to correct\n", checked, misspelled);
  return 0;
}
