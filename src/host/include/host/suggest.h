// The suggestion policy every front-end shares: what the library's single-word answer misses about
// spaces, the commonest slip in Urdu typing, and about letters typed with another script's code
// points.
//
//  - Other code points. Text typed on an Arabic or Persian keyboard, or converted from an older
//    encoding, carries Arabic kaf, yeh and heh, teh marbuta, bari ye with hamza (for ye with hamza
//    and bari ye) and the like for the Urdu letters. The library flags such a word, rightly, but
//    ranks its suggestions letter by letter: two such letters in a word, or one that stands for
//    two, put the word meant beyond what it offers (ركها for رکھا, ہوۓ for ہوئے). A flagged word
//    whose respelling with the Urdu letters is accepted gets that respelling first (Refine).
//  - Run-together words. After a letter that does not join, a missing space is invisible, so
//    writers drop it (کاخصوصی for کا خصوصی); after one that joins, some type a zero-width
//    non-joiner instead (میں‌نے for میں نے). A flagged word that splits into two
//    accepted words gets the two words, with a space for the non-joiner if there was one, as a
//    suggestion (Refine); so does one whose non-joiners part three or more accepted words
//    (میں‌نے‌کہا).
//  - Split words. The mirror slip puts a space inside a word (مو جود for موجود). When a flagged
//    token and its neighbour on the line make a dictionary word together, the line gets one issue
//    over both tokens, the joined word first (LineIssues).
//  - Stray keys. A digit of the number row, or a Latin letter typed with the keyboard left on
//    English, inside a word (کتا3ب, کتaب): the library reads past it and would take the word for
//    the word without it. Such a word is flagged, and its readings that are words come first: the
//    word without the digits, each Latin letter read as the Urdu letter of its key on the
//    phonetic keyboard or left out (Refine).
//
// Words are "accepted" when the data set's word list (Lexicon) or the user's words (WordList)
// hold them. Nothing correct becomes flagged: only flagged words are split, a join needs a
// flagged token, and a word the library passes is flagged only for a stray key inside it. The
// policy is read-only once built: safe from many threads at once.
#ifndef URDUSPELL_HOST_SUGGEST_H_
#define URDUSPELL_HOST_SUGGEST_H_

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/engine.h"
#include "host/lexicon.h"
#include "host/personal.h"
#include "host/text.h"

namespace urduspell::host {

// One misspelling on a line: one token, or two tokens that are one word apart.
struct Issue {
  std::size_t first = 0;  // index of the first token covered, into the tokens given
  std::size_t count = 1;  // tokens covered: 1, or 2 for a word split by a stray space
  std::size_t begin = 0;  // code units into the line: where the first token begins
  std::size_t end = 0;    // one past the last token's last unit
  std::vector<std::u16string> suggestions;  // best first; each replaces line[begin, end)
};

class SuggestionPolicy {
 public:
  // Either may be null: without a lexicon there are no split or join suggestions.
  SuggestionPolicy(const Lexicon* lexicon, const WordList* accepted);

  // True when the word list or the user's words hold `word`.
  bool Accepts(std::u16string_view word) const;

  // Adds to a flagged word's verdict its readings without stray keys and its respelling with the
  // Urdu letters when those are accepted (first), and its split into two accepted words (first
  // when that is the likelier reading). Leaves an ok verdict alone, unless the word holds a stray
  // key and is not accepted as it stands: then it is flagged.
  void Refine(std::u16string_view word, Verdict& verdict) const;

  // The issues of one line, given its checked tokens (spans into `line`, in order) and the
  // verdict of each (refined already). Flagged tokens become issues of their own, except where a
  // flagged token and its neighbour, apart only by blanks, join into an accepted word: that pair
  // is one issue.
  std::vector<Issue> LineIssues(std::u16string_view line, std::span<const WordSpan> tokens,
                                std::span<const Verdict* const> verdicts) const;

 private:
  struct Split {
    std::u16string apart;  // the words with a space between each two
    double score;
    bool common;  // both words common enough to be offered after better corrections
  };
  // The log of the word's share of the corpus the word list was counted from.
  double Score(std::u16string_view word) const;
  // The likeliest cut of `word` into two accepted words, or into more at every non-joiner.
  std::optional<Split> BestSplit(std::u16string_view word) const;
  // The commonest accepted spelling of `word` with the Urdu letters for other code points.
  std::optional<std::u16string> Respelling(std::u16string_view word) const;
  // Those of `spellings` that are accepted words, commonest first (ties in their order).
  std::vector<std::u16string> AcceptedCommonestFirst(std::vector<std::u16string> spellings) const;
  // The accepted readings of a word with a digit or a Latin letter inside, commonest first.
  std::vector<std::u16string> StrayKeyReadings(std::u16string_view word) const;
  // The accepted readings of a word that ends in a bare hamza seat, commonest first.
  std::vector<std::u16string> HamzaSeatReadings(std::u16string_view word) const;
  // The accepted readings of a word with the hamza seat left out before a vowel, commonest first.
  std::vector<std::u16string> LeftOutSeatReadings(std::u16string_view word) const;

  const Lexicon* lexicon_;
  const WordList* accepted_;
};

// A misspelled word that begins with ء right after a number (۱۹۴۷ءمیں) is the year sign and a
// word run together: the suggestion that parts them (ء میں), when there is one, goes first.
// Without a number before it (or with none known: an editor asking about the word alone), the
// sign is as likely a slip, and the suggestions keep their order. `wordBegin` is the word's code
// unit index in `line`.
void PreferYearSign(std::u16string_view line, std::size_t wordBegin,
                    std::vector<std::u16string>& suggestions);

// A front-end's checker for one thread: the user's words first, then the library, then the
// policy. Holds references; the engine, policy and words must outlive it.
class Speller {
 public:
  Speller(Engine& engine, const SuggestionPolicy& policy, const WordList* accepted);

  // The verdict on one word; a word the user accepted is ok without asking the library.
  Verdict Check(std::u16string_view word);

  // The verdict on a word a host found by its own rules, which may leave a number, a Latin word
  // or punctuation written against it (`۱۲۳کتاپ`): the words WordSplitter finds in it are checked
  // (those IsCheckable takes; *checked tells whether there was one), and the suggestions are for
  // the whole text, the first misspelled word's corrections with the rest kept (`۱۲۳کتاب`), so
  // that a host replacing its word loses nothing.
  Verdict CheckWord(std::u16string_view text, bool* checked = nullptr);

  // Splits one line into words (WordSplitter, IsCheckable) and returns its issues. Positions are
  // code units into `line`; CodePoints() turns them into characters. The number of words checked
  // is added to *wordsChecked when it is given.
  std::vector<Issue> CheckLine(std::u16string_view line, std::size_t* wordsChecked = nullptr);

 private:
  Engine& engine_;
  const SuggestionPolicy& policy_;
  const WordList* accepted_;
  WordSplitter splitter_;
};

}  // namespace urduspell::host

#endif  // URDUSPELL_HOST_SUGGEST_H_
