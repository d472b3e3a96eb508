// One Urdu dictionary as Enchant sees it: a library handle initialised over a data set, asked
// in UTF-8. Construct (which prepares the data), then Check / Suggest any number of times, from
// one thread at a time.
//
// The library reads config.ini from the current directory and, on a data set's first use, builds
// its derived files beside it. A desktop application must not find its current directory changed
// and may not write to the installed data, so the data set gets a per-user working folder (the one
// the command-line tool uses too: $XDG_CACHE_HOME/urduspell/sets/...), and the current directory is
// that folder only while the handle initialises. Checks afterwards need no current directory: the
// engine keeps its posting-list files open. The host layer (src/host) does all of that, and adds
// its suggestion policy (two words apart for a run-together word) to the library's answer.
//
// The words the user added through Enchant are accepted in every spelling the library reads as
// the same word (AddedWords); Enchant reports them with AddToSession, AddToPersonal and
// RemoveFromPersonal.
#ifndef URDUSPELL_ENCHANT_CHECKER_H_
#define URDUSPELL_ENCHANT_CHECKER_H_

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "addedwords.h"
#include "host/engine.h"
#include "host/lexicon.h"
#include "host/suggest.h"

namespace urduspell::enchant {

class Checker {
 public:
  // Prepares the working folder of the data set in `dataDir` (building it on first use) and
  // initialises the handle there. Throws the library's exceptions, or std::exception.
  // `personalWords` is Enchant's personal word list for the dictionary's tag (read, never
  // written; empty: none).
  explicit Checker(const std::filesystem::path& dataDir, std::filesystem::path personalWords = {});
  Checker(const Checker&) = delete;
  Checker& operator=(const Checker&) = delete;

  // True when there is nothing to correct in the UTF-8 `word`: it is in the dictionary or among
  // the words the user added, or it has fewer than two letters of the alphabet (a number, a Latin
  // word, punctuation). Malformed UTF-8 is reported as misspelled. Any other word of more than 20
  // letters is misspelled: no dictionary word is that long, and the library can only look at the
  // first 20.
  bool Check(std::string_view word);

  // Suggestions for `word`, best first, in UTF-8 (two words apart hold a space); none for a word
  // Check accepts.
  std::vector<std::string> Suggest(std::string_view word);

  // A word the user added for this session, added to the personal word list, or removed from it
  // (AddedWords), in UTF-8.
  void AddToSession(std::string_view word);
  void AddToPersonal(std::string_view word);
  void RemoveFromPersonal(std::string_view word);

 private:
  struct Answer {
    bool correct = false;
    std::vector<std::string> suggestions;
  };
  // Asks the library, or remembers: Enchant applications ask Check and then Suggest for the
  // same word, and a check costs as much as its suggestions.
  const Answer& Ask(std::string_view word);
  Answer AskSpeller(std::u16string_view word);

  std::mutex mutex_;  // one engine serves one thread at a time
  host::Engine engine_;
  host::Lexicon lexicon_;
  AddedWords added_;
  host::SuggestionPolicy policy_;
  host::Speller speller_;
  std::string lastWord_;
  Answer lastAnswer_;
  bool haveLast_ = false;
};

}  // namespace urduspell::enchant

#endif  // URDUSPELL_ENCHANT_CHECKER_H_
