#include "host/lexicon.h"

#include <algorithm>
#include <bit>

#include "host/error.h"
#include "host/text.h"
#include "host/wordcodec.h"
#include "host/workdir.h"

namespace urduspell::host {
namespace fs = std::filesystem;
namespace {

std::uint64_t Hash(std::u16string_view word) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char16_t unit : word) {
    hash ^= unit;
    hash *= 1099511628211ull;
  }
  return hash;
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\uFEFF'; }

std::u16string_view Trim(std::u16string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Calls f(word, number) for each entry of a list: after an optional first line that holds only
// the number of words, "WORD<TAB>NUMBER" lines, the word as the library compares it, the number
// 1 when it is missing or 0.
template <typename F>
void ForEachEntry(const std::u16string& all, F f) {
  bool first = true;
  ForEachLine(all, [&](std::u16string_view raw, std::size_t) {
    const std::u16string_view line = Trim(raw);
    if (first) {  // the number of words
      first = false;
      if (!line.empty() && line.find(u'\t') == std::u16string_view::npos &&
          line.find_first_not_of(u"0123456789") == std::u16string_view::npos) {
        return;
      }
    }
    const std::size_t tab = line.find(u'\t');
    std::u16string buffer;
    const std::u16string_view word = ComparisonKey(Trim(line.substr(0, tab)), buffer);
    if (word.empty()) return;
    std::uint64_t number = 1;
    if (tab != std::u16string_view::npos) {
      std::uint64_t value = 0;
      bool digits = false;
      for (const char16_t c : Trim(line.substr(tab + 1))) {
        if (c < u'0' || c > u'9') break;
        value = std::min<std::uint64_t>(value * 10 + (c - u'0'), UINT32_MAX);
        digits = true;
      }
      if (digits && value > 0) number = value;
    }
    f(word, static_cast<std::uint32_t>(number));
  });
}

}  // namespace

Lexicon::Lexicon(fs::path file) : Lexicon(Files{std::move(file), {}}) {}

Lexicon::Lexicon(Files files) : files_(std::move(files)) {}

Lexicon::Files Lexicon::FilesOf(const fs::path& dataDir) { return FindDataSetLists(dataDir); }

void Lexicon::Load() const {
  // A list that cannot be read is read once too: every question then fails with the same error,
  // rather than reading a large file again for every word checked.
  std::call_once(loaded_, [this] {
    try {
      LoadNow();
    } catch (const Error& e) {
      Clear();
      failure_ = e.what();
    }
  });
  if (failure_) throw Error(*failure_);
}

void Lexicon::Clear() const {
  text_.clear();
  entries_.clear();
  slots_.clear();
  total_ = 0;
}

void Lexicon::LoadNow() const {
  Clear();  // what an earlier attempt left (one that ran out of memory is tried again)
  const std::u16string all = ReadTextFile(files_.wordList, "the word list");
  text_.reserve(all.size());
  entries_.reserve(static_cast<std::size_t>(std::count(all.begin(), all.end(), u'\n')) + 1);
  ForEachEntry(all, [&](std::u16string_view word, std::uint32_t number) {
    entries_.push_back({static_cast<std::uint32_t>(text_.size()),
                        static_cast<std::uint32_t>(word.size()), number});
    text_.append(word);
  });
  text_.shrink_to_fit();
  entries_.shrink_to_fit();
  // At most half full, so that a miss ends after a few probes.
  slots_.assign(std::bit_ceil(std::max<std::size_t>(16, entries_.size() * 2)), 0);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    const std::u16string_view word(text_.data() + e.offset, e.length);
    for (std::size_t slot = Hash(word) & mask;; slot = (slot + 1) & mask) {
      if (slots_[slot] == 0) {
        slots_[slot] = static_cast<std::uint32_t>(i + 1);
        break;
      }
      Entry& other = entries_[slots_[slot] - 1];
      if (std::u16string_view(text_.data() + other.offset, other.length) == word) {
        other.frequency = std::max(other.frequency, e.frequency);  // listed twice: the larger
        break;
      }
    }
  }
  if (!files_.frequencyList.empty()) ReadFrequencies();
  for (const Entry& e : entries_) total_ += e.frequency;
}

void Lexicon::ReadFrequencies() const {
  const std::u16string all = ReadTextFile(files_.frequencyList, "the frequency list");
  for (Entry& e : entries_) e.frequency = 1;  // not in the frequency list
  ForEachEntry(all, [&](std::u16string_view word, std::uint32_t number) {
    // Only the words of the word list: the frequency list adds none. Listed twice: the larger.
    if (const Entry* found = FindLoaded(word)) {
      Entry& e = entries_[static_cast<std::size_t>(found - entries_.data())];
      e.frequency = std::max(e.frequency, number);
    }
  });
}

const Lexicon::Entry* Lexicon::Find(std::u16string_view word) const {
  Load();
  std::u16string buffer;
  return FindLoaded(ComparisonKey(word, buffer));
}

const Lexicon::Entry* Lexicon::FindLoaded(std::u16string_view word) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = Hash(word) & mask; slots_[slot] != 0; slot = (slot + 1) & mask) {
    const Entry& e = entries_[slots_[slot] - 1];
    if (std::u16string_view(text_.data() + e.offset, e.length) == word) return &e;
  }
  return nullptr;
}

bool Lexicon::Contains(std::u16string_view word) const { return Find(word) != nullptr; }

std::uint32_t Lexicon::Frequency(std::u16string_view word) const {
  const Entry* e = Find(word);
  return e == nullptr ? 0 : e->frequency;
}

std::size_t Lexicon::size() const {
  Load();
  return entries_.size();
}

std::uint64_t Lexicon::TotalFrequency() const {
  Load();
  return total_;
}

}  // namespace urduspell::host
