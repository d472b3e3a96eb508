#include "answercache.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace urduspell::cli {
namespace {

// FNV-1a over the code units, finished with a multiply-xorshift so that the low bits (which pick
// the slot) depend on every unit.
std::uint64_t Hash(std::u16string_view word) {
  std::uint64_t h = 0xcbf29ce484222325u;
  for (const char16_t unit : word) h = (h ^ unit) * 0x100000001b3u;
  h ^= h >> 32;
  h *= 0x9e3779b97f4a7c15u;
  h ^= h >> 29;
  return h;
}

const Verdict kOk{};  // the answer of every word found correct

}  // namespace

AnswerCache::Generation::Generation(std::size_t capacity)
    : slots(std::bit_ceil(2 * capacity + 2)) {}

const AnswerCache::Slot* AnswerCache::Generation::Find(std::u16string_view word,
                                                       std::uint64_t hash) const {
  const std::size_t mask = slots.size() - 1;
  const bool fits = word.size() <= kInlineUnits;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots[i];
    if (slot.entry == 0) return nullptr;
    if (slot.length != LengthKey(word.size())) continue;
    if (fits ? std::equal(word.begin(), word.end(), slot.word)
             : entries[slot.entry - 1].word == word) {
      return &slot;
    }
  }
}

const AnswerCache::Slot& AnswerCache::Generation::Add(std::uint64_t hash, std::u16string_view word,
                                                      Verdict verdict) {
  entries.push_back({hash, std::u16string(word), std::move(verdict)});
  if (2 * entries.size() > slots.size()) {
    Index(slots.size() * 2);  // more words between two Trims than the capacity
  } else {
    Place(static_cast<std::uint32_t>(entries.size()));
  }
  return *Find(word, hash);
}

void AnswerCache::Generation::Place(std::uint32_t entry) {
  const Entry& e = entries[entry - 1];
  const std::size_t mask = slots.size() - 1;
  std::size_t i = e.hash & mask;
  while (slots[i].entry != 0) i = (i + 1) & mask;
  Slot& slot = slots[i];
  slot.entry = entry;
  slot.length = LengthKey(e.word.size());
  slot.ok = e.verdict.ok;
  if (e.word.size() <= kInlineUnits) std::copy(e.word.begin(), e.word.end(), slot.word);
}

void AnswerCache::Generation::Index(std::size_t size) {
  slots.assign(size, Slot{});
  for (std::size_t k = 0; k < entries.size(); ++k) Place(static_cast<std::uint32_t>(k + 1));
}

AnswerCache::AnswerCache(std::size_t capacity)
    : capacity_(std::max<std::size_t>(capacity, 1)), young_(capacity_), old_(1) {}

const Verdict* AnswerCache::AnswerOf(const Generation& generation, const Slot& slot) {
  return slot.ok ? &kOk : &generation.entries[slot.entry - 1].verdict;
}

const Verdict* AnswerCache::Find(std::u16string_view word) {
  const std::uint64_t hash = Hash(word);
  if (const Slot* slot = young_.Find(word, hash)) return AnswerOf(young_, *slot);
  const Slot* slot = old_.Find(word, hash);
  if (slot == nullptr) return nullptr;
  // Nothing refers to the old entry once its answer has moved on.
  Verdict& answer = old_.entries[slot->entry - 1].verdict;
  return AnswerOf(young_, young_.Add(hash, word, std::move(answer)));
}

const Verdict& AnswerCache::Insert(std::u16string_view word, Verdict verdict) {
  return *AnswerOf(young_, young_.Add(Hash(word), word, std::move(verdict)));
}

void AnswerCache::Trim() {
  // Words added since the last Trim may take the young generation past its capacity; its index
  // grows when it must, and a line holds far fewer words than the capacity.
  if (young_.entries.size() < capacity_) return;
  old_ = std::move(young_);
  young_ = Generation(capacity_);
}

}  // namespace urduspell::cli
