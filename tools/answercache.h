// The answers an engine gave, kept so that a word that comes back costs a hash lookup instead of a
// question to the library. Bounded: two generations of at most `capacity` words each. New words go
// into the young generation; when it is full it becomes the old one and the previous old one is
// dropped; a word found in the old generation moves back into the young one. So the words in use
// stay, and the cache never holds more than 2 x capacity answers.
//
// One cache per engine and thread: not thread-safe.
#ifndef URDUSPELL_TOOLS_ANSWERCACHE_H_
#define URDUSPELL_TOOLS_ANSWERCACHE_H_

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine.h"

namespace urduspell::cli {

class AnswerCache {
 public:
  explicit AnswerCache(std::size_t capacity);

  // The answer kept for `word`, or nullptr. Valid until the next call of Find or Insert.
  const Verdict* Find(std::u16string_view word);
  // Keeps the answer for a word that Find did not know. Returns the kept answer, valid until the
  // next call of Find or Insert.
  const Verdict& Insert(std::u16string_view word, Verdict verdict);

  std::size_t size() const { return young_.size() + old_.size(); }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::u16string_view word) const {
      return std::hash<std::u16string_view>{}(word);
    }
  };
  using Map = std::unordered_map<std::u16string, Verdict, Hash, std::equal_to<>>;

  void MakeRoom();

  std::size_t capacity_;
  Map young_;
  Map old_;
};

}  // namespace urduspell::cli

#endif  // URDUSPELL_TOOLS_ANSWERCACHE_H_
