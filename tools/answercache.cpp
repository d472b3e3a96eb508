#include "answercache.h"

#include <algorithm>
#include <utility>

namespace urduspell::cli {

AnswerCache::AnswerCache(std::size_t capacity) : capacity_(std::max<std::size_t>(capacity, 1)) {
  young_.reserve(capacity_);
}

const Verdict* AnswerCache::Find(std::u16string_view word) {
  if (auto it = young_.find(word); it != young_.end()) return &it->second;
  auto it = old_.find(word);
  if (it == old_.end()) return nullptr;
  // Moving the node keeps the answer where it is.
  return &young_.insert(old_.extract(it)).position->second;
}

const Verdict& AnswerCache::Insert(std::u16string_view word, Verdict verdict) {
  return young_.emplace(std::u16string(word), std::move(verdict)).first->second;
}

void AnswerCache::Trim() {
  if (young_.size() < capacity_) return;
  old_ = std::move(young_);
  young_ = Map();
  young_.reserve(capacity_);
}

}  // namespace urduspell::cli
