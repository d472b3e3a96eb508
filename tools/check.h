// The commands that check text: `check` (located reports, text or JSON Lines), list mode (`-l`,
// bare words for editors) and `suggest` (words given on the command line).
//
// A check streams: it reads each input in chunks of lines (a very long line in pieces cut between
// words), up to `jobs` threads split the chunks into words and ask about them (the accepted words
// first, then the library, each thread with an engine of its own and a cache of its answers, then
// the suggestion policy), and the reports are printed in input order as the chunks are done, a
// word split in two by a stray space as one. Memory depends on the chunk size and the jobs, not on
// the input.
#ifndef URDUSPELL_TOOLS_CHECK_H_
#define URDUSPELL_TOOLS_CHECK_H_

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common.h"

namespace urduspell::cli {

struct CheckSettings {
  std::function<std::unique_ptr<Engine>()> makeEngine;  // called on the main thread only
  const WordList* accepted = nullptr;
  const SuggestionPolicy* policy = nullptr;  // none: the library's suggestions alone
  unsigned jobs = 1;
  bool progress = false;  // a progress bar is allowed (stderr is a terminal)
};

enum class Report {
  kText,  // FILE:LINE:COLUMN: WORD: SUGGESTION, ...
  kJson,  // one JSON object a line
  kList,  // the misspelled word alone, once per occurrence
};

// A size from the environment, or `fallback` when it is unset or not a positive number: tests
// shrink the chunks, line pieces and caches to reach their edges with small inputs.
std::size_t SizeFromEnvironment(const char* variable, std::size_t fallback);

// Checks the files ("-" or none: standard input). Returns the exit status: 2 when an input could
// not be checked, else 1 when a word is misspelled (text and JSON) and 0 otherwise. List mode
// returns 0 even with misspelled words, as editors expect of it.
int RunCheck(const std::vector<std::string>& files, Report report, const CheckSettings& settings);

// Prints for each word "WORD: ok", "WORD: S1, S2, ..." or "WORD: no suggestions" (or JSON).
// Returns 1 when a word is misspelled, else 0.
int RunSuggest(const std::vector<std::string>& words, bool json, const CheckSettings& settings);

}  // namespace urduspell::cli

#endif  // URDUSPELL_TOOLS_CHECK_H_
