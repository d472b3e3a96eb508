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

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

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

  std::size_t size() const { return young_.size() + old_.size(); }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::u16string_view word) const {
      return std::hash<std::u16string_view>{}(word);
    }
  };
  using Map = std::unordered_map<std::u16string, Verdict, Hash, std::equal_to<>>;

  std::size_t capacity_;
  Map young_;
  Map old_;
};

}  // namespace urduspell::cli

#endif  // URDUSPELL_TOOLS_ANSWERCACHE_H_
