// Text as every front-end reads it (the command-line checker, pipe mode, the Enchant provider and
// the Python module share this path): file bytes decoded, cut into lines and words, each word
// checked through the exported handle on the small valid data set, then refined by the
// suggestion policy (respellings, words run together, words split by a space) over the data
// set's word list and a user's word; and each line saved as a word of a personal dictionary.
#include <algorithm>
#include <filesystem>
#include <utility>

#include "fuzz_util.h"
#include "host/engine.h"
#include "host/error.h"
#include "host/lexicon.h"
#include "host/personal.h"
#include "host/suggest.h"
#include "host/text.h"

namespace {

using namespace urduspell::host;

Engine* engine = nullptr;
Lexicon* lexicon = nullptr;
WordList* accepted = nullptr;
SuggestionPolicy* policy = nullptr;
Speller* speller = nullptr;

// What a front-end may rely on in the issues of one line.
void ExpectSoundIssues(std::u16string_view line, const std::vector<Issue>& issues) {
  std::size_t previousEnd = 0;
  for (const Issue& issue : issues) {
    if (issue.begin < previousEnd || issue.begin >= issue.end || issue.end > line.size()) {
      fuzzutil::Fail("an issue's range is empty, out of the line or overlaps the one before");
    }
    if (issue.count != 1 && issue.count != 2) fuzzutil::Fail("an issue covers 0 or 3+ tokens");
    const std::u16string_view word = line.substr(issue.begin, issue.end - issue.begin);
    if (!HasUrduLetter(word)) fuzzutil::Fail("an issue over a word without an Urdu letter");
    if (issue.suggestions.size() > 10) fuzzutil::Fail("more than ten suggestions");
    for (const std::u16string& s : issue.suggestions) {
      if (s.empty()) fuzzutil::Fail("an empty suggestion");
      if (std::count(issue.suggestions.begin(), issue.suggestions.end(), s) != 1) {
        fuzzutil::Fail("a suggestion offered twice");
      }
    }
    previousEnd = issue.end;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (fuzzutil::SeedFolder() != nullptr) {
    using fuzzutil::Ur;
    const std::u16string tatweels(6, u'\u0640');
    std::vector<fuzzutil::Bytes> seeds;
    for (const std::u16string& line : {
             Ur("ktab dwst sab"),                                  // words of the list
             Ur("ktba kitab, pakstn. zyd"),                        // slips, punctuation, own word
             Ur("ktabdwst sabnam"),                                // run together
             Ur("pak stan kt ab") + u"\r\n" + Ur("dw st"),         // split by a space
             Ur("kt") + tatweels + Ur("ab k") + u"\u064E" + Ur("ta") + u"\u064F" + Ur("b"),  // marks
             Ur("kt") + u"\u200C" + Ur("ab") + u"\u200D" + Ur("dwst"),  // joiners
             Ur("a") + u"\u0653" + Ur("b ") + u"\u0643\u062A\u0627\u0628",  // maddah; Arabic kaf
             u"\u06F1\u06F9" + Ur("ktap") + u". 12" + Ur("ktab"),  // numbers and punctuation
             Ur("abptTsSjchxdrzkglmnwyab ") + std::u16string(30, u'\u064E'),  // too long; marks
         }) {
      seeds.push_back(ToUtf8(line));
    }
    seeds.push_back(fuzzutil::Utf16(Ur("ktab dwst\r\n"), /*withMark=*/true));  // UTF-16LE
    seeds.push_back(fuzzutil::Bytes("\xD8\xA7\xD8 \xFF\x80", 6));                // malformed UTF-8
    fuzzutil::WriteSeeds(seeds);
  }
  fuzzutil::WorkDir();
  fuzzutil::WriteDataSet(/*build=*/true);
  engine = new Engine(fuzzutil::WorkDir());  // all live as long as the process
  lexicon = new Lexicon(fuzzutil::WorkDir() / "words.txt");
  accepted = new WordList({});
  accepted->Accept(fuzzutil::Ur("zyd"));
  policy = new SuggestionPolicy(lexicon, accepted);
  speller = new Speller(*engine, *policy, accepted);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return -1;  // a line costs a check per word: keep runs fast
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  DecodedText decoded = DecodeText(bytes);
  // What the command-line checker refuses as a file, pipe mode and the bindings still take.
  const std::u16string text = decoded.error.empty() ? std::move(decoded.text) : FromUtf8Lossy(bytes);
  bool firstLine = true;
  ForEachLine(text, [&firstLine](std::u16string_view line, std::size_t) {
    std::size_t words = 0;
    const std::vector<Issue> issues = speller->CheckLine(line, &words);
    ExpectSoundIssues(line, issues);
    if (issues.size() > words) fuzzutil::Fail("more issues than words checked");
    const std::vector<Issue> again = speller->CheckLine(line);
    const auto same = [](const Issue& a, const Issue& b) {
      return a.first == b.first && a.count == b.count && a.begin == b.begin && a.end == b.end &&
             a.suggestions == b.suggestions;
    };
    if (!std::equal(issues.begin(), issues.end(), again.begin(), again.end(), same)) {
      fuzzutil::Fail("the same line checked twice gave two answers");
    }
    // The line as one word of a host's (Enchant, Python): its corrections are the whole text
    // with one word replaced, so each keeps what lies before and after that word.
    bool checked = false;
    const Verdict verdict = speller->CheckWord(line, &checked);
    if (!checked && !verdict.ok) fuzzutil::Fail("a host's word without a word in it is flagged");
    if (verdict.ok && !verdict.suggestions.empty()) fuzzutil::Fail("a correct word, suggestions");
    if (verdict.suggestions.size() > 10) fuzzutil::Fail("more than ten suggestions for a word");
    for (const std::u16string& s : verdict.suggestions) {
      if (s.empty() || s == line) fuzzutil::Fail("an empty suggestion, or the word itself");
      if (std::count(verdict.suggestions.begin(), verdict.suggestions.end(), s) != 1) {
        fuzzutil::Fail("a suggestion for a host's word offered twice");
      }
    }
    bool checkedAgain = false;
    const Verdict repeated = speller->CheckWord(line, &checkedAgain);
    if (repeated.ok != verdict.ok || repeated.suggestions != verdict.suggestions ||
        checkedAgain != checked) {
      fuzzutil::Fail("the same host's word checked twice gave two answers");
    }
    // The first line as a word to add (pipe mode's '*'): what is kept is saved as a file that a
    // later session reads again, the word in it. (Files are slow: one line an input.)
    if (!std::exchange(firstLine, false)) return;
    const std::filesystem::path file = fuzzutil::WorkDir() / "personal.dic";
    std::filesystem::remove(file);
    WordList personal(file);
    if (personal.Add(std::u16string(line))) {
      personal.Save();
      try {
        const WordList reread(file);
        if (reread.Contains(line) != personal.Contains(line)) {
          fuzzutil::Fail("a saved word is read again as another");
        }
      } catch (const Error&) {
        fuzzutil::Fail("a saved personal dictionary cannot be read again");
      }
    }
  });
  return 0;
}
