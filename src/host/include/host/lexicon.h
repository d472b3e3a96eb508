// The data set's word list as the host layer reads it beside the library: which words it holds
// and how common each is. The library's handle answers "is this a word" and "what could it be",
// never "how common is it"; the suggestion policy needs that to rank splits and joins.
//
// The word list is UTF-16 (little-endian, with a byte-order mark): a first line with the number
// of words, then "WORD<TAB>NUMBER" lines (a line without a number counts as 1). The number is what
// the library orders suggestions by; a data set may give how common each word is in a frequency
// list of the same format beside it, and then a word's frequency comes from there (a word the
// frequency list lacks counts as 1), while which words there are still comes from the word list,
// as for the library. Both are read on the first question, not on construction, so a front-end
// that never needs them never pays for them; the words are kept as one block of text and an
// open-addressing table (about 20 bytes a word).
#ifndef URDUSPELL_HOST_LEXICON_H_
#define URDUSPELL_HOST_LEXICON_H_

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/workdir.h"

namespace urduspell::host {

class Lexicon {
 public:
  // An empty frequency list: the word list's numbers are the frequencies.
  using Files = DataSetLists;
  // The word list `file` (its numbers taken as the frequencies), read on first use.
  explicit Lexicon(std::filesystem::path file);
  explicit Lexicon(Files files);
  // The word list and the frequency list named by the config.ini of the data set in `dataDir`.
  // Throws Error when the config.ini does not name a word list.
  static Files FilesOf(const std::filesystem::path& dataDir);

  Lexicon(const Lexicon&) = delete;
  Lexicon& operator=(const Lexicon&) = delete;

  // Lookups compare words as the library does, without the marks and joiners it passes over
  // (IsDecoration), else code unit for code unit. Safe from many threads at once. The first call
  // reads the file; throws Error when it cannot be read, and so does every later call (with the
  // same message, without reading it again).
  bool Contains(std::u16string_view word) const;
  // How common the word is (its frequency, from the frequency list when there is one, else the
  // word list's number); 0 when it is not in the word list.
  std::uint32_t Frequency(std::u16string_view word) const;
  // Number of words, and the sum of their frequencies; read the file when not yet read.
  std::size_t size() const;
  std::uint64_t TotalFrequency() const;

 private:
  struct Entry {
    std::uint32_t offset;  // into text_
    std::uint32_t length;
    std::uint32_t frequency;
  };
  void Load() const;
  void LoadNow() const;
  const Entry* Find(std::u16string_view word) const;
  // The entry of a word already in comparison form, the list being loaded.
  const Entry* FindLoaded(std::u16string_view word) const;

  void ReadFrequencies() const;
  void Clear() const;

  Files files_;
  mutable std::once_flag loaded_;
  mutable std::u16string text_;
  mutable std::vector<Entry> entries_;
  mutable std::vector<std::uint32_t> slots_;  // entry index + 1; 0 is empty
  mutable std::uint64_t total_ = 0;
  mutable std::optional<std::string> failure_;  // why the lists could not be read
};

}  // namespace urduspell::host

#endif  // URDUSPELL_HOST_LEXICON_H_
