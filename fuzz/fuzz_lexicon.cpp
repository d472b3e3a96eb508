// The data set's word list and frequency list as the front-ends read them (host::Lexicon), any
// bytes in either. The first two input bytes give the word list's length (little-endian), the
// frequency list is the rest. A list that cannot be decoded is refused with Error; otherwise the
// frequency list adds no word and takes none away, and every word has a frequency of at least 1.
#include <algorithm>

#include "fuzz_util.h"
#include "host/error.h"
#include "host/lexicon.h"
#include "host/text.h"

namespace {

using urduspell::host::Error;
using urduspell::host::Lexicon;

// The first field of every line of a list (what the lexicon takes for its word), as probes.
std::vector<std::u16string> FirstFields(const std::string& bytes) {
  std::vector<std::u16string> fields;
  urduspell::host::DecodedText decoded = urduspell::host::DecodeText(bytes);
  if (!decoded.error.empty()) return fields;
  urduspell::host::ForEachLine(decoded.text, [&](std::u16string_view line, std::size_t) {
    if (fields.size() < 64) fields.emplace_back(line.substr(0, line.find(u'\t')));
  });
  return fields;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  using fuzzutil::Ur;
  if (fuzzutil::SeedFolder() != nullptr) {
    const fuzzutil::Bytes words = fuzzutil::WordListFile();
    std::u16string frequencies = u"4\r\n";
    frequencies += Ur("sab") + u"\t70000\r\n" + Ur("ktab") + u"\t300\r\n" + Ur("ktap") + u"\t9\r\n";
    frequencies += Ur("ab") + u"\r\n" + Ur("dwst") + u"\t0\r\n" + Ur("sab") + u"\t5\r\n";
    const auto input = [](const fuzzutil::Bytes& list, const fuzzutil::Bytes& rest) {
      return std::string{static_cast<char>(list.size() & 0xFF),
                         static_cast<char>(list.size() >> 8)} +
             list + rest;
    };
    fuzzutil::WriteSeeds({
        input(words, fuzzutil::Utf16(frequencies)),
        input(words, "sab\t12\nktab\t99999999999\n"),  // UTF-8, no count line
        input(words, std::string("\xFF\xFE\x00", 3)),  // odd UTF-16
        input(words, ""),                              // empty frequency list
        input("", fuzzutil::Utf16(frequencies)),       // empty word list
    });
  }
  fuzzutil::WorkDir();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2 || size > 1 << 16) return -1;
  const std::size_t length = std::min<std::size_t>(data[0] | (data[1] << 8), size - 2);
  const std::string words(reinterpret_cast<const char*>(data) + 2, length);
  const std::string frequencies(reinterpret_cast<const char*>(data) + 2 + length,
                                size - 2 - length);
  fuzzutil::WriteFile("words.txt", words);
  fuzzutil::WriteFile("frequencies.txt", frequencies);

  const Lexicon alone(fuzzutil::WorkDir() / "words.txt");
  const Lexicon both(
      Lexicon::Files{fuzzutil::WorkDir() / "words.txt", fuzzutil::WorkDir() / "frequencies.txt"});
  try {
    alone.size();
  } catch (const Error&) {
    try {
      both.size();
    } catch (const Error&) {
      return 0;
    }
    fuzzutil::Fail("a word list refused alone is taken with a frequency list");
  }
  try {
    both.size();
  } catch (const Error&) {
    if (urduspell::host::DecodeText(frequencies).error.empty()) {
      fuzzutil::Fail("a frequency list that decodes is refused");
    }
    return 0;
  }
  if (both.size() != alone.size()) fuzzutil::Fail("the frequency list changed the words");
  if (both.TotalFrequency() < both.size()) fuzzutil::Fail("a word with a frequency below 1");
  std::vector<std::u16string> probes = FirstFields(words);
  const std::vector<std::u16string> more = FirstFields(frequencies);
  probes.insert(probes.end(), more.begin(), more.end());
  for (const std::u16string& word : probes) {
    if (both.Contains(word) != alone.Contains(word)) {
      fuzzutil::Fail("the frequency list added or removed a word");
    }
    if (both.Contains(word) != (both.Frequency(word) >= 1)) {
      fuzzutil::Fail("a word without a frequency, or a frequency without a word");
    }
  }
  return 0;
}
