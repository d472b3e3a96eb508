#include "host/suggest.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "host/wordcodec.h"

namespace urduspell::host {
namespace {

// The weights of the noisy-channel comparison between a split and a single-word correction:
// a reading's score is the log of how common it is, times how likely the slip that turns it into
// what was typed. A dropped space costs kSpaceSlip; every edit of a single-word correction costs
// kEditSlip. data/quality/run_together measures the resulting order (docs/quality.md).
constexpr double kSpaceSlip = 0.1;
constexpr double kEditSlip = 0.001;
// Corrections more edits away than this are not close: a split of common words beats them.
constexpr std::size_t kCloseEdits = 2;
// A part of a split has at least this many letters (marks and joiners do not count), except the
// one-letter words below.
constexpr std::size_t kMinPartLetters = 2;
// و (and), and آ (come), which compound verbs often carry written solid with the verb after it
// (آپہنچے for آ پہنچے).
constexpr char16_t kOneLetterWords[] = {u'\u0648', u'\u0622'};
// ء, the sign written after a year (۱۹۴۷ء), with the space after it often left out (ءمیں): a
// one-letter first part, never a last one.
constexpr char16_t kYearSign = u'\u0621';
constexpr std::u16string_view kYearSignApart = u"\u0621 ";
// A split that is not the likeliest reading is offered only when both parts are at least this
// common (their share of the corpus): a misspelling's letters often happen to spell two obscure
// words, and offering those after the real corrections is noise.
constexpr double kMinPartShare = 1e-5;
// A word with the hamza seat put back (آے: آئے) goes first when it is at least this common, and
// after the first suggestion when it is rarer: a vowel added after alef or vao (مایں for میں) is
// as common a slip as a seat left out, and then the seat's reading is a rare word (مائیں).
constexpr double kCommonReadingShare = 1e-4;
// Suggestions after the split is placed (the library gives at most ten).
constexpr std::size_t kMaxSuggestions = 10;

// Code points typed for Urdu letters, and the spellings each may stand for.
struct OtherCodePoint {
  char16_t typed;
  std::u16string_view meant[2];
};
constexpr OtherCodePoint kOtherCodePoints[] = {
    {u'\u0643', {u"\u06A9"}},                // Arabic kaf: kaf
    {u'\u064A', {u"\u06CC"}},                // Arabic yeh: choti ye
    {u'\u0649', {u"\u06CC"}},                // alef maksura: choti ye
    {u'\u0647', {u"\u06C1", u"\u06BE"}},     // Arabic heh: choti he or do-chashmi he
    {u'\u0629', {u"\u06C3", u"\u06C1"}},     // teh marbuta: teh marbuta goal or choti he
    {u'\u06C0', {u"\u06C2"}},                // heh with yeh above: heh goal with hamza
    {u'\u0678', {u"\u0626"}},                // high hamza yeh: ye with hamza
    {u'\u06D3', {u"\u0626\u06D2"}},          // bari ye with hamza: ye with hamza, bari ye
    {u'\u0625', {u"\u0627"}},                // alef with hamza below: alef
};
// Respellings tried at the most: a word with more choices than this is left to the library.
constexpr std::size_t kMaxRespellings = 64;

// The phonetic Urdu keyboard: the letter on the key of each Latin letter, a to z, without shift
// and with it (0: the key has none). A key typed with the keyboard left on English gives its
// Latin letter (کتaب for کتاب).
constexpr char16_t kPhoneticKeys[26] = {
    u'\u0627', u'\u0628', u'\u0686', u'\u062F', u'\u0639', u'\u0641', u'\u06AF',  // a..g
    u'\u062D', u'\u06CC', u'\u062C', u'\u06A9', u'\u0644', u'\u0645', u'\u0646',  // h..n
    u'\u06C1', u'\u067E', u'\u0642', u'\u0631', u'\u0633', u'\u062A', u'\u0621',  // o..u
    u'\u0637', u'\u0648', u'\u0634', u'\u06D2', u'\u0632',                          // v..z
};
constexpr char16_t kPhoneticShiftedKeys[26] = {
    u'\u0622', 0,         u'\u062B', u'\u0688', 0,         0,         u'\u063A',  // A..G
    u'\u06BE', 0,         u'\u0636', u'\u062E', 0,         0,         u'\u06BA',  // H..N
    u'\u06C3', 0,         0,         u'\u0691', u'\u0635', u'\u0679', u'\u0626',  // O..U
    u'\u0638', 0,         u'\u0698', 0,         u'\u0630',                          // V..Z
};

const OtherCodePoint* OtherCodePointOf(char16_t unit) {
  for (const OtherCodePoint& other : kOtherCodePoints) {
    if (other.typed == unit) return &other;
  }
  return nullptr;
}

// Puts `word` at `place` in `list` (at its end when shorter), taking it out of where it stood,
// and keeps the first kMaxSuggestions.
void PlaceSuggestion(std::vector<std::u16string>& list, std::u16string word, std::size_t place) {
  list.erase(std::remove(list.begin(), list.end(), word), list.end());
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(place, list.size())),
              std::move(word));
  if (list.size() > kMaxSuggestions) list.resize(kMaxSuggestions);
}

bool IsLongEnough(std::u16string_view part, bool first) {
  std::u16string letters(part);
  std::erase_if(letters, IsDecoration);
  return letters.size() >= kMinPartLetters ||
         (letters.size() == 1 && (std::find(std::begin(kOneLetterWords), std::end(kOneLetterWords),
                                            letters[0]) != std::end(kOneLetterWords) ||
                                  (first && letters[0] == kYearSign)));
}

// A zero-width non-joiner is typed where one word ends and the next begins, after a letter that
// would otherwise join (میں‌نے): a cut there drops it. A zero-width joiner and a tatweel
// join the letters around them: no cut beside either.
constexpr char16_t kNonJoiner = 0x200C;
constexpr char16_t kJoiner = 0x200D;
constexpr char16_t kTatweel = 0x0640;

// Where the second word of a cut before `at` begins: past the non-joiners there, which belong to
// neither word, and the marks after them, which have no letter to belong to.
std::size_t SecondWordBegin(std::u16string_view word, std::size_t at) {
  std::size_t begin = at;
  while (begin < word.size() && word[begin] == kNonJoiner) ++begin;
  if (begin != at) {
    while (begin < word.size() && IsCombiningMark(word[begin])) ++begin;
  }
  return begin;
}

// Where a word may be cut: not inside a surrogate pair, not before a combining mark, which belongs
// to the letter before it, and not beside a zero-width joiner or a tatweel. The cut before
// non-joiners is also the one after them (and after the marks that follow them): it is taken
// once, before.
bool IsCutPoint(std::u16string_view word, std::size_t at) {
  std::size_t lastLetter = at;
  while (lastLetter > 0 && IsCombiningMark(word[lastLetter - 1])) --lastLetter;
  const char16_t previous = word[at - 1];
  if (previous == kNonJoiner || previous == kJoiner || previous == kTatweel) return false;
  if (lastLetter > 0 && lastLetter < at && word[lastLetter - 1] == kNonJoiner) return false;
  const std::size_t second = SecondWordBegin(word, at);
  if (second == word.size()) return false;
  const char16_t next = word[second];
  if (next >= 0xDC00 && next <= 0xDFFF) return false;
  if (next == kJoiner || next == kTatweel) return false;
  return !IsCombiningMark(next);
}

// Edits (insertions, deletions, substitutions, swaps of neighbours) from a to b.
std::size_t EditDistance(std::u16string_view a, std::u16string_view b) {
  std::vector<std::size_t> before(b.size() + 1), previous(b.size() + 1), current(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    current[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        current[j] = std::min(current[j], before[j - 2] + 1);
      }
    }
    std::swap(before, previous);
    std::swap(previous, current);
  }
  return previous[b.size()];
}

bool IsBlank(char16_t c) {
  return c == u' ' || c == u'\t' || c == 0x00A0 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F;
}

}  // namespace

SuggestionPolicy::SuggestionPolicy(const Lexicon* lexicon, const WordList* accepted)
    : lexicon_(lexicon), accepted_(accepted) {}

bool SuggestionPolicy::Accepts(std::u16string_view word) const {
  return (accepted_ != nullptr && accepted_->Contains(word)) ||
         (lexicon_ != nullptr && lexicon_->Contains(word));
}

double SuggestionPolicy::Score(std::u16string_view word) const {
  const std::uint64_t frequency = lexicon_ != nullptr ? lexicon_->Frequency(word) : 0;
  if (frequency == 0) {
    // The user's own words count as just common enough to be split into.
    return std::log(accepted_ != nullptr && accepted_->Contains(word) ? kMinPartShare : 1e-9);
  }
  const double total = static_cast<double>(std::max<std::uint64_t>(lexicon_->TotalFrequency(), 1));
  return std::log(static_cast<double>(frequency) / total);
}

std::optional<SuggestionPolicy::Split> SuggestionPolicy::BestSplit(std::u16string_view word) const {
  // The score of a reading as these words with a dropped space (or a non-joiner) between each two,
  // and whether each is common; nothing when a part is not an accepted word of its own.
  const auto readAsWords = [&](std::span<const std::u16string_view> parts) -> std::optional<Split> {
    Split split{{}, std::log(kSpaceSlip) * static_cast<double>(parts.size() - 1), true};
    for (std::size_t i = 0; i < parts.size(); ++i) {
      const std::u16string_view part = parts[i];
      if (!IsLongEnough(part, i == 0) || !HasUrduLetter(part) || !Accepts(part)) {
        return std::nullopt;
      }
      const double score = Score(part);
      split.score += score;
      split.common = split.common && score >= std::log(kMinPartShare);
    }
    return split;
  };
  std::optional<Split> best;
  std::size_t bestAt = 0;
  for (std::size_t at = 1; at < word.size(); ++at) {
    if (!IsCutPoint(word, at)) continue;
    const std::u16string_view parts[] = {word.substr(0, at),
                                         word.substr(SecondWordBegin(word, at))};
    std::optional<Split> split = readAsWords(parts);
    if (split && (!best || split->score > best->score)) {
      best = std::move(split);
      bestAt = at;
    }
  }
  if (best) {
    best->apart = word.substr(0, bestAt);
    best->apart += u' ';
    best->apart += word.substr(SecondWordBegin(word, bestAt));
  }
  // Three words or more, parted by non-joiners (میں‌نے‌کہا): no cut into two gives two
  // words.
  std::vector<std::u16string_view> parts;
  for (std::size_t begin = 0, at = 0; at <= word.size(); ++at) {
    if (at < word.size() && !(at > 0 && word[at] == kNonJoiner && IsCutPoint(word, at))) continue;
    parts.push_back(word.substr(begin, at - begin));
    if (at < word.size()) at = SecondWordBegin(word, at) - 1;
    begin = at + 1;
  }
  if (parts.size() > 2) {
    std::optional<Split> split = readAsWords(parts);
    if (split && (!best || split->score > best->score)) {
      best = std::move(split);
      for (const std::u16string_view part : parts) {
        if (!best->apart.empty()) best->apart += u' ';
        best->apart += part;
      }
    }
  }
  return best;
}

std::optional<std::u16string> SuggestionPolicy::Respelling(std::u16string_view typed) const {
  // A letter and a combining hamza are the letter with hamza (bari ye and hamza: ۓ), as the
  // library reads them.
  std::u16string word(typed);
  ComposeLetters(word);
  if (std::none_of(word.begin(), word.end(),
                   [](char16_t unit) { return OtherCodePointOf(unit) != nullptr; })) {
    return std::nullopt;
  }
  std::vector<std::u16string> spellings{std::u16string()};
  for (const char16_t unit : word) {
    const OtherCodePoint* found = OtherCodePointOf(unit);
    if (found == nullptr) {
      for (std::u16string& s : spellings) s += unit;
      continue;
    }
    std::vector<std::u16string> next;
    for (const std::u16string& s : spellings) {
      for (const std::u16string_view meant : found->meant) {
        if (!meant.empty()) next.push_back(s + std::u16string(meant));
      }
    }
    if (next.size() > kMaxRespellings) return std::nullopt;
    spellings = std::move(next);
  }
  std::vector<std::u16string> accepted = AcceptedCommonestFirst(std::move(spellings));
  if (accepted.empty()) return std::nullopt;
  return std::move(accepted.front());
}

std::vector<std::u16string> SuggestionPolicy::AcceptedCommonestFirst(
    std::vector<std::u16string> spellings) const {
  std::vector<std::pair<double, std::u16string>> scored;
  for (std::u16string& s : spellings) {
    if (IsCheckable(s) && Accepts(s)) scored.emplace_back(Score(s), std::move(s));
  }
  std::stable_sort(scored.begin(), scored.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<std::u16string> accepted;
  for (auto& [score, s] : scored) accepted.push_back(std::move(s));
  return accepted;
}

// A word with a digit or a Latin letter inside: read without the digits, and with each Latin
// letter as the Urdu letter of its key or left out; the readings that are words, commonest first.
std::vector<std::u16string> SuggestionPolicy::StrayKeyReadings(std::u16string_view word) const {
  if (!HasStrayCharacter(word)) return {};
  std::u16string keyed;
  std::u16string dropped;
  for (std::size_t i = 0; i < word.size();) {
    const std::size_t at = i;
    UChar32 c = 0;
    U16_NEXT(word.data(), i, word.size(), c);
    if (c >= u'a' && c <= u'z') {
      keyed += kPhoneticKeys[c - u'a'];
    } else if (c >= u'A' && c <= u'Z') {
      if (const char16_t key = kPhoneticShiftedKeys[c - u'A']) keyed += key;
    } else if (!IsStrayCharacter(static_cast<char32_t>(c))) {
      keyed += word.substr(at, i - at);
      dropped += word.substr(at, i - at);
    }
  }
  std::vector<std::u16string> readings{std::move(keyed)};
  if (dropped != readings.front()) readings.push_back(std::move(dropped));
  return AcceptedCommonestFirst(std::move(readings));
}

// ئ ends no Urdu word but an izafat (وادئ), which the word list holds: a word that ends in it
// otherwise has the letter after it left out (گئ for گئی or گئے, کئ for کئی) or puts an Arabic
// final hamza on a seat (علمائ for علماء).
std::vector<std::u16string> SuggestionPolicy::HamzaSeatReadings(std::u16string_view word) const {
  if (word.size() < 2 || word.back() != u'\u0626') return {};
  const std::u16string stem(word.substr(0, word.size() - 1));
  return AcceptedCommonestFirst(
      {stem + u"\u0626\u06CC", stem + u"\u0626\u06D2", stem + u"\u0621"});
}

// After alef, alef madda or vao, Urdu writes the vowel ی or ے on a hamza seat (آئے, ہوئی,
// جائیں): without it (آے, ہوی) the seat was left out.
std::vector<std::u16string> SuggestionPolicy::LeftOutSeatReadings(std::u16string_view word) const {
  std::vector<std::u16string> candidates;
  for (std::size_t i = 1; i < word.size(); ++i) {
    const char16_t before = word[i - 1];
    const char16_t vowel = word[i];
    if ((before != u'\u0627' && before != u'\u0622' && before != u'\u0648') ||
        (vowel != u'\u06CC' && vowel != u'\u06D2')) {
      continue;
    }
    candidates.emplace_back(word).insert(i, 1, u'\u0626');
  }
  return AcceptedCommonestFirst(std::move(candidates));
}

void SuggestionPolicy::Refine(std::u16string_view word, Verdict& verdict) const {
  if (verdict.ok) {
    // The library reads past a digit or a Latin letter inside a word (کتا3ب as کتاب).
    if (!HasStrayCharacter(word) || Accepts(word)) return;
    verdict.ok = false;
  }
  if (lexicon_ == nullptr || Accepts(word)) return;  // never split a known word
  std::size_t seat = 0;  // where the next reading goes
  for (std::u16string& reading : StrayKeyReadings(word)) {
    PlaceSuggestion(verdict.suggestions, std::move(reading), seat++);
  }
  if (std::optional<std::u16string> respelt = Respelling(word)) {
    PlaceSuggestion(verdict.suggestions, std::move(*respelt), seat++);
  }
  for (std::u16string& reading : HamzaSeatReadings(word)) {
    PlaceSuggestion(verdict.suggestions, std::move(reading), seat++);
  }
  for (std::u16string& reading : LeftOutSeatReadings(word)) {
    const bool common = Score(reading) >= std::log(kCommonReadingShare);
    const std::size_t place = common ? seat++ : seat + 1;
    const auto& list = verdict.suggestions;
    const auto found = std::find(list.begin(), list.end(), reading);
    if (found != list.end() && found - list.begin() <= static_cast<std::ptrdiff_t>(place)) {
      continue;  // there already
    }
    PlaceSuggestion(verdict.suggestions, std::move(reading), place);
  }
  std::optional<Split> split = BestSplit(word);
  if (!split) return;
  // After the last single-word correction that is the likelier reading. The library's words carry
  // no marks or kashidas, so the edits are counted on the word as the word list compares it.
  std::u16string buffer;
  const std::u16string_view letters = ComparisonKey(word, buffer);
  std::size_t place = 0;
  for (std::size_t i = 0; i < verdict.suggestions.size(); ++i) {
    const std::u16string& single = verdict.suggestions[i];
    const std::size_t edits = EditDistance(letters, single);
    if (edits > kCloseEdits) continue;
    if (Score(single) + static_cast<double>(edits) * std::log(kEditSlip) > split->score) {
      place = i + 1;
    }
  }
  // A split that is not the likeliest reading is worth showing only when its words are common.
  if (place > 0 && !split->common) return;
  PlaceSuggestion(verdict.suggestions, std::move(split->apart), place);
}

std::vector<Issue> SuggestionPolicy::LineIssues(std::u16string_view line,
                                                std::span<const WordSpan> tokens,
                                                std::span<const Verdict* const> verdicts) const {
  // The joined word of tokens i and i+1 when it is accepted, they are apart only by blanks and
  // one of them is flagged.
  const auto joined = [&](std::size_t i) -> std::optional<std::u16string> {
    if (lexicon_ == nullptr || i + 1 >= tokens.size()) return std::nullopt;
    if (verdicts[i]->ok && verdicts[i + 1]->ok) return std::nullopt;
    // A flagged token read likelier as two words run together is no half of a longer word: joining
    // it would glue three words.
    for (std::size_t part : {i, i + 1}) {
      const std::vector<std::u16string>& s = verdicts[part]->suggestions;
      if (!verdicts[part]->ok && !s.empty() && s.front().find(u' ') != std::u16string::npos) {
        return std::nullopt;
      }
    }
    const std::u16string_view gap = line.substr(tokens[i].end, tokens[i + 1].begin - tokens[i].end);
    // One stray space (or none, where the tokeniser cut a word); more is meant to part words.
    if (gap.size() > 1 || !std::all_of(gap.begin(), gap.end(), IsBlank)) return std::nullopt;
    std::u16string word(line.substr(tokens[i].begin, tokens[i].end - tokens[i].begin));
    word += line.substr(tokens[i + 1].begin, tokens[i + 1].end - tokens[i + 1].begin);
    if (!IsCheckable(word) || !Accepts(word)) return std::nullopt;
    return word;
  };

  std::vector<Issue> issues;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    std::optional<std::u16string> word = joined(i);
    // Of two joins that share a token, the commoner word.
    if (word) {
      if (const auto next = joined(i + 1); next && Score(*next) > Score(*word)) word.reset();
    }
    if (word) {
      const std::u16string_view gap =
          line.substr(tokens[i].end, tokens[i + 1].begin - tokens[i].end);
      const auto text = [&](std::size_t k) {
        return line.substr(tokens[k].begin, tokens[k].end - tokens[k].begin);
      };
      Issue issue{i, 2, tokens[i].begin, tokens[i + 1].end, {std::move(*word)}};
      // Corrections of a flagged part, the other part kept as it is.
      for (std::size_t part : {i, i + 1}) {
        if (verdicts[part]->ok) continue;
        for (const std::u16string& s : verdicts[part]->suggestions) {
          if (s == issue.suggestions.front()) continue;  // the part corrected into the whole word
          std::u16string whole = part == i ? s : std::u16string(text(i));
          whole += gap;
          whole += part == i ? text(i + 1) : std::u16string_view(s);
          if (std::find(issue.suggestions.begin(), issue.suggestions.end(), whole) ==
              issue.suggestions.end()) {
            issue.suggestions.push_back(std::move(whole));
          }
        }
      }
      if (issue.suggestions.size() > kMaxSuggestions) issue.suggestions.resize(kMaxSuggestions);
      issues.push_back(std::move(issue));
      ++i;
      continue;
    }
    if (verdicts[i]->ok) continue;
    issues.push_back({i, 1, tokens[i].begin, tokens[i].end, verdicts[i]->suggestions});
    PreferYearSign(line, tokens[i].begin, issues.back().suggestions);
  }
  return issues;
}

void PreferYearSign(std::u16string_view line, std::size_t wordBegin,
                    std::vector<std::u16string>& suggestions) {
  if (wordBegin == 0 || wordBegin >= line.size() || line[wordBegin] != kYearSign) return;
  std::size_t before = wordBegin;
  UChar32 c = 0;
  U16_PREV(line.data(), 0, before, c);
  if (!u_isdigit(c)) return;
  const auto apart = std::find_if(suggestions.begin(), suggestions.end(), [](const auto& s) {
    return s.starts_with(kYearSignApart);
  });
  if (apart != suggestions.end()) std::rotate(suggestions.begin(), apart, apart + 1);
}

Speller::Speller(Engine& engine, const SuggestionPolicy& policy, const WordList* accepted)
    : engine_(engine), policy_(policy), accepted_(accepted) {}

Verdict Speller::Check(std::u16string_view word) {
  if (accepted_ != nullptr && accepted_->Contains(word)) return {};
  Verdict verdict = engine_.Check(word);
  policy_.Refine(word, verdict);
  return verdict;
}

Verdict Speller::CheckWord(std::u16string_view text, bool* checked) {
  // Most words that hosts ask about are plain letters and marks: no need for ICU to find them.
  std::vector<WordSpan> spans =
      IsPlainWord(text) ? std::vector<WordSpan>{{0, text.size()}} : splitter_.Split(text);
  std::erase_if(spans, [&](const WordSpan& span) {
    return !IsCheckable(text.substr(span.begin, span.end - span.begin));
  });
  if (checked != nullptr) *checked = !spans.empty();
  if (accepted_ != nullptr && accepted_->Contains(text)) return {};
  for (const WordSpan& span : spans) {
    Verdict verdict = Check(text.substr(span.begin, span.end - span.begin));
    if (verdict.ok) continue;
    PreferYearSign(text, span.begin, verdict.suggestions);
    for (std::u16string& s : verdict.suggestions) {
      s = std::u16string(text.substr(0, span.begin)) + s + std::u16string(text.substr(span.end));
    }
    return verdict;
  }
  return {};
}

std::vector<Issue> Speller::CheckLine(std::u16string_view line, std::size_t* wordsChecked) {
  std::vector<WordSpan> tokens;
  std::vector<Verdict> verdicts;
  for (const WordSpan& span : splitter_.Split(line)) {
    const std::u16string_view word = line.substr(span.begin, span.end - span.begin);
    if (!IsCheckable(word)) continue;
    tokens.push_back(span);
    verdicts.push_back(Check(word));
  }
  if (wordsChecked != nullptr) *wordsChecked += tokens.size();
  std::vector<const Verdict*> pointers;
  for (const Verdict& v : verdicts) pointers.push_back(&v);
  return policy_.LineIssues(line, tokens, pointers);
}

}  // namespace urduspell::host
