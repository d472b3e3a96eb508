// The answers an engine gave, kept so that a word that comes back costs a hash lookup instead of a
// question to the library. Bounded: two generations of about `capacity` words each. New words go
// into the young generation; when it is full it becomes the old one and the previous old one is
// dropped; a word found in the old generation moves back into the young one. So the words in use
// stay, and the cache holds about 2 x capacity answers at most.
//
// (Find | Insert)* Trim, again and again: the answers Find and Insert give stay valid until the
// next Trim, which is when old answers are dropped. One cache per engine and thread: not
// thread-safe.
#ifndef URDUSPELL_TOOLS_ANSWERCACHE_H_
#define URDUSPELL_TOOLS_ANSWERCACHE_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "common.h"

namespace urduspell::cli {

class AnswerCache {
 public:
  explicit AnswerCache(std::size_t capacity);

  // The answer kept for `word`, or nullptr.
  const Verdict* Find(std::u16string_view word);
  // Keeps the answer for a word that Find did not know, and returns it.
  const Verdict& Insert(std::u16string_view word, Verdict verdict);
  // Drops the old generation when the young one is full.
  void Trim();

 private:
  // One generation: the answers in the order added (a deque keeps them in place), and an open
  // addressing index over them (linear probing, at most half full). A slot holds short words
  // itself, and whether the answer is "ok", so that looking up a common correct word reads one
  // slot and nothing else.
  static constexpr std::size_t kInlineUnits = 12;
  struct Entry {
    std::uint64_t hash;
    std::u16string word;
    Verdict verdict;
  };
  struct Slot {
    std::uint32_t entry = 0;   // index into entries + 1; 0 for an empty slot
    std::uint16_t length = 0;  // LengthKey of the word: a quick test before the words are compared
    bool ok = false;
    char16_t word[kInlineUnits];  // the word when it fits
  };
  // A word's length as a slot keeps it. A word may be longer than 16 bits can count (one letter
  // with any number of marks is a word to check): such lengths all read 0xFFFF, and the words
  // themselves are compared.
  static std::uint16_t LengthKey(std::size_t length) {
    return static_cast<std::uint16_t>(std::min<std::size_t>(length, 0xFFFF));
  }
  struct Generation {
    explicit Generation(std::size_t capacity);
    const Slot* Find(std::u16string_view word, std::uint64_t hash) const;
    const Slot& Add(std::uint64_t hash, std::u16string_view word, Verdict verdict);
    void Place(std::uint32_t entry);
    void Index(std::size_t size);

    std::deque<Entry> entries;
    std::vector<Slot> slots;
  };

  const Verdict* AnswerOf(const Generation& generation, const Slot& slot);

  std::size_t capacity_;
  Generation young_;
  Generation old_;
};

}  // namespace urduspell::cli

#endif  // URDUSPELL_TOOLS_ANSWERCACHE_H_
