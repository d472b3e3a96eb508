// Ranking: the nearest bucket (or two, for longer words) ordered by how many of the two class
// codes agree with the word's and then by frequency, followed by the sound-alikes of the next
// bucket.
#include <algorithm>
#include <utility>

#include "engine/spellchecker.h"

namespace urduspell {

namespace {

// Highest frequency first; equal frequencies keep the order in which they were gathered. With
// a limit, words too long for the caller are passed over and only as many as it still takes are
// put in order: the same words in the same order as sorting them all would give. A word already
// offered is passed over too: a list may hold one word in spellings that differ only in what the
// alphabet leaves out (a vowel mark), which read as the same word.
void AppendByFrequency(std::vector<const HashNode*>& nodes, const SuggestionLimit& limit,
                       std::vector<std::u16string>& suggestions) {
  if (suggestions.size() >= limit.count) return;
  if (limit.maxUnits != static_cast<std::size_t>(-1)) {
    std::erase_if(nodes, [&](const HashNode* node) { return node->word.size() > limit.maxUnits; });
  }
  // The gathering position breaks ties, which keeps the partial sort stable.
  std::vector<std::pair<const HashNode*, std::size_t>> ordered;
  ordered.reserve(nodes.size());
  for (std::size_t i = 0; i < nodes.size(); ++i) ordered.emplace_back(nodes[i], i);
  const auto first = [](const auto& x, const auto& y) {
    if (x.first->frequency != y.first->frequency) return x.first->frequency > y.first->frequency;
    return x.second < y.second;
  };
  // Sorted a piece at a time: as many as are still wanted, and again only when a word offered
  // twice left a place open.
  for (auto done = ordered.begin(); done != ordered.end() && suggestions.size() < limit.count;) {
    const auto wanted = static_cast<std::ptrdiff_t>(
        std::min(limit.count - suggestions.size(), static_cast<std::size_t>(ordered.end() - done)));
    std::partial_sort(done, done + wanted, ordered.end(), first);
    for (const auto end = done + wanted; done != end; ++done) {
      const std::u16string& word = done->first->word;
      if (std::find(suggestions.begin(), suggestions.end(), word) == suggestions.end()) {
        suggestions.push_back(word);
      }
    }
  }
}

// How many buckets are offered: the first non-empty one below 2 as it is; beyond that, two for
// words of more than five letters and one for shorter words.
int RankingLimit(const Buckets& buckets, std::size_t n) {
  int first = 0;
  while (first < kBucketCount && buckets[static_cast<std::size_t>(first)].empty()) ++first;
  if (first < 2) return first;
  return n > 5 ? 2 : 1;
}

}  // namespace

void SpellChecker::RankCandidates(const std::u16string& ErrWord, const Buckets& buckets,
                                  std::vector<std::u16string>& suggestions,
                                  SuggestionLimit limit) const {
  const int last = RankingLimit(buckets, ErrWord.size());
  const std::int32_t sx = SoundexCode(ErrWord);
  const std::int32_t hx = ShapexCode(ErrWord);

  for (int b = 1; b <= last; ++b) {
    std::array<std::vector<const HashNode*>, 3> RankResult;
    for (std::int32_t slot : buckets[static_cast<std::size_t>(b)]) {
      const HashNode* hn = hashTable.NodeAt(slot);
      if (hn == nullptr) continue;
      const int agreeing = (SlotSoundex(slot, *hn) == sx) + (SlotShapex(slot, *hn) == hx);
      RankResult[static_cast<std::size_t>(2 - agreeing)].push_back(hn);
    }
    for (auto& group : RankResult) AppendByFrequency(group, limit, suggestions);
  }

  if (suggestions.size() >= limit.count) return;
  std::vector<const HashNode*> res;
  for (std::int32_t slot : buckets[static_cast<std::size_t>(last + 1)]) {
    const HashNode* hn = hashTable.NodeAt(slot);
    if (hn != nullptr && SlotSoundex(slot, *hn) == sx) res.push_back(hn);
  }
  AppendByFrequency(res, limit, suggestions);
}

}  // namespace urduspell
