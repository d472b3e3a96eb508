#include "checker.h"

#include "host/wordcodec.h"
#include "host/workdir.h"

namespace urduspell::enchant {

Checker::Checker(const std::filesystem::path& dataDir, std::filesystem::path personalWords)
    : engine_(host::PrepareWorkFolder(dataDir, /*announce=*/false)),
      lexicon_(host::Lexicon::FilesOf(dataDir)),
      added_(std::move(personalWords)),
      policy_(&lexicon_, &added_.List()),
      speller_(engine_, policy_, &added_.List()) {}

bool Checker::Check(std::string_view word) {
  std::lock_guard<std::mutex> lock(mutex_);
  return Ask(word).correct;
}

std::vector<std::string> Checker::Suggest(std::string_view word) {
  std::lock_guard<std::mutex> lock(mutex_);
  return Ask(word).suggestions;
}

void Checker::AddToSession(std::string_view word) {
  std::lock_guard<std::mutex> lock(mutex_);
  added_.AddToSession(word);
  haveLast_ = false;
}

void Checker::AddToPersonal(std::string_view word) {
  std::lock_guard<std::mutex> lock(mutex_);
  added_.AddToPersonal(word);
  haveLast_ = false;
}

void Checker::RemoveFromPersonal(std::string_view word) {
  std::lock_guard<std::mutex> lock(mutex_);
  added_.RemoveFromPersonal(word);
  haveLast_ = false;
}

const Checker::Answer& Checker::Ask(std::string_view word) {
  if (added_.Refresh()) haveLast_ = false;  // the personal word list changed
  if (haveLast_ && word == lastWord_) return lastAnswer_;
  haveLast_ = false;
  Answer answer;
  // Malformed UTF-8 is misspelled, with nothing to suggest.
  if (const auto utf16 = host::Utf8ToUtf16(word)) answer = AskSpeller(*utf16);
  lastWord_.assign(word);
  lastAnswer_ = std::move(answer);
  haveLast_ = true;
  return lastAnswer_;
}

Checker::Answer Checker::AskSpeller(std::u16string_view word) {
  // A word the user added is correct, also one the speller would not look at (too long).
  if (added_.List().Contains(word)) return {true, {}};
  // The host's word may hold a number or punctuation beside the word (CheckWord). One with no
  // word to check is either no Urdu word (a number, a Latin word: the library passes it) or
  // longer than the library reads: misspelled, with nothing to suggest (the suggestion policy
  // would spend time in the square of its length on it: a pasted run of text without spaces).
  bool checked = false;
  host::Verdict verdict = speller_.CheckWord(word, &checked);
  if (!checked) {
    verdict = host::HasUrduLetter(word) ? host::Verdict{false, {}} : speller_.Check(word);
  }
  Answer answer;
  answer.correct = verdict.ok;
  for (const auto& suggestion : verdict.suggestions) {
    // A suggestion that is not well-formed UTF-16 cannot be shown; it is left out.
    if (auto utf8 = host::Utf16ToUtf8(suggestion); utf8 && !utf8->empty()) {
      answer.suggestions.push_back(std::move(*utf8));
    }
  }
  return answer;
}

}  // namespace urduspell::enchant
