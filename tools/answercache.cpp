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

std::uint32_t Tag(std::uint64_t hash) { return static_cast<std::uint32_t>(hash >> 32); }

}  // namespace

AnswerCache::Generation::Generation(std::size_t capacity)
    : slots(std::bit_ceil(2 * capacity + 2)) {}

AnswerCache::Entry* AnswerCache::Generation::Find(std::u16string_view word, std::uint64_t hash) {
  const std::size_t mask = slots.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots[i];
    if (slot.entry == 0) return nullptr;
    if (slot.tag == Tag(hash)) {
      Entry& entry = entries[slot.entry - 1];
      if (entry.word == word) return &entry;
    }
  }
}

AnswerCache::Entry& AnswerCache::Generation::Add(std::uint64_t hash, std::u16string_view word,
                                                 Verdict verdict) {
  entries.push_back({hash, std::u16string(word), std::move(verdict)});
  if (2 * entries.size() > slots.size()) {
    Index(slots.size() * 2);  // more words between two Trims than the capacity
  } else {
    Place(hash, static_cast<std::uint32_t>(entries.size()));
  }
  return entries.back();
}

void AnswerCache::Generation::Place(std::uint64_t hash, std::uint32_t entry) {
  const std::size_t mask = slots.size() - 1;
  std::size_t i = hash & mask;
  while (slots[i].entry != 0) i = (i + 1) & mask;
  slots[i] = {Tag(hash), entry};
}

void AnswerCache::Generation::Index(std::size_t size) {
  slots.assign(size, Slot{});
  for (std::size_t k = 0; k < entries.size(); ++k) {
    Place(entries[k].hash, static_cast<std::uint32_t>(k + 1));
  }
}

AnswerCache::AnswerCache(std::size_t capacity)
    : capacity_(std::max<std::size_t>(capacity, 1)), young_(capacity_), old_(1) {}

const Verdict* AnswerCache::Find(std::u16string_view word) {
  const std::uint64_t hash = Hash(word);
  if (Entry* entry = young_.Find(word, hash)) return &entry->verdict;
  Entry* entry = old_.Find(word, hash);
  if (entry == nullptr) return nullptr;
  // Nothing refers to the old entry once its answer has moved on.
  return &young_.Add(hash, word, std::move(entry->verdict)).verdict;
}

const Verdict& AnswerCache::Insert(std::u16string_view word, Verdict verdict) {
  return young_.Add(Hash(word), word, std::move(verdict)).verdict;
}

void AnswerCache::Trim() {
  // Words added since the last Trim may take the young generation past its capacity; its index
  // has room for twice that, and a line holds far fewer words than the capacity.
  if (young_.entries.size() < capacity_) return;
  old_ = std::move(young_);
  young_ = Generation(capacity_);
}

std::size_t AnswerCache::size() const { return young_.entries.size() + old_.entries.size(); }

}  // namespace urduspell::cli
