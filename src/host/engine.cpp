/*
 * Wraps the library handle. The constructor initialises it with the working folder as the current
 * directory. Check encodes a prepared word, lends the library ten fixed buffers for suggestions
 * and decodes them back to UTF-16.
 */
#include "host/engine.h"

#include <array>

#include "host/error.h"
#include "host/wordcodec.h"
#include "host/workdir.h"

namespace urduspell::host {
namespace {

constexpr int kMaxSuggestions = 10;

}  // namespace

Engine::Engine(const std::filesystem::path& workFolder) {
  // The working folder stays the current directory only while cwd lives, which covers the
  // Initialize call.
  ScopedCwd cwd(workFolder);
  if (!handle_.Initialize()) {
    throw Error("the library could not initialise the data set in " + workFolder.string());
  }
}

Verdict Engine::Check(std::u16string_view word) {
  const auto prepared = PrepareForLibrary(word);
  if (!prepared) return Verdict{false, {}};
  auto bytes = EncodeWord(*prepared);
  std::array<std::array<char, kWordBytes>, kMaxSuggestions> buffers{};
  std::array<char*, kMaxSuggestions> pointers{};
  for (int i = 0; i < kMaxSuggestions; ++i) pointers[i] = buffers[i].data();

  const int count = handle_.SpellCheck(bytes.data(), pointers.data());
  Verdict verdict;
  // A negative count returns the default verdict: ok, with no suggestions.
  if (count < 0) return verdict;
  verdict.ok = false;
  // Never trusts the count beyond the ten buffers lent, and drops suggestions that decode empty.
  for (int i = 0; i < count && i < kMaxSuggestions; ++i) {
    std::u16string suggestion = DecodeSuggestion(buffers[i]);
    if (!suggestion.empty()) verdict.suggestions.push_back(std::move(suggestion));
  }
  return verdict;
}

}  // namespace urduspell::host
