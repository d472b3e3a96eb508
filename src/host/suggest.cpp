#include "host/suggest.h"

namespace urduspell::host {

SuggestionPolicy::SuggestionPolicy(const Lexicon* lexicon, const WordList* accepted)
    : lexicon_(lexicon), accepted_(accepted) {}

bool SuggestionPolicy::Accepts(std::u16string_view word) const {
  return (accepted_ != nullptr && accepted_->Contains(word)) ||
         (lexicon_ != nullptr && lexicon_->Contains(word));
}

void SuggestionPolicy::Refine(std::u16string_view, Verdict&) const {}

std::vector<Issue> SuggestionPolicy::LineIssues(std::u16string_view, std::span<const WordSpan> tokens,
                                                std::span<const Verdict* const> verdicts) const {
  std::vector<Issue> issues;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (verdicts[i]->ok) continue;
    issues.push_back({i, 1, tokens[i].begin, tokens[i].end, verdicts[i]->suggestions});
  }
  return issues;
}

Speller::Speller(Engine& engine, const SuggestionPolicy& policy, const WordList* accepted)
    : engine_(engine), policy_(policy), accepted_(accepted) {}

Verdict Speller::Check(std::u16string_view word) {
  if (accepted_ != nullptr && accepted_->Contains(word)) return {};
  Verdict verdict = engine_.Check(word);
  policy_.Refine(word, verdict);
  return verdict;
}

std::vector<Issue> Speller::CheckLine(std::u16string_view line) {
  std::vector<WordSpan> tokens;
  std::vector<Verdict> verdicts;
  for (const WordSpan& span : splitter_.Split(line)) {
    const std::u16string_view word = line.substr(span.begin, span.end - span.begin);
    if (!IsCheckable(word)) continue;
    tokens.push_back(span);
    verdicts.push_back(Check(word));
  }
  std::vector<const Verdict*> pointers;
  for (const Verdict& v : verdicts) pointers.push_back(&v);
  return policy_.LineIssues(line, tokens, pointers);
}

}  // namespace urduspell::host
