// One library engine over a prepared working folder, asked in UTF-16 (the library's own word
// layout stays inside). The library allows one thread per engine: every thread that checks gets
// an Engine of its own.
#ifndef URDUSPELL_HOST_ENGINE_H_
#define URDUSPELL_HOST_ENGINE_H_

#include <urduspell/spellcheckerptr.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace urduspell::host {

// What is known about one word.
struct Verdict {
  bool ok = true;
  std::vector<std::u16string> suggestions;  // best first; empty when ok. May hold two words
                                            // apart ("A B") once the suggestion policy ran.
};

class Engine {
 public:
  // Initialises the library on the prepared working folder (PrepareWorkFolder), which is the
  // current directory during the call (under the process-wide lock of ScopedCwd). Throws Error,
  // or the library's exceptions.
  explicit Engine(const std::filesystem::path& workFolder);
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Asks the library about one word. Code units the library cannot take (see PrepareForLibrary)
  // are left out; a word that is still longer than 20 units is misspelled without suggestions.
  // Throws the library's exceptions.
  Verdict Check(std::u16string_view word);

 private:
  SpellCheckerPtr handle_;
};

}  // namespace urduspell::host

#endif  // URDUSPELL_HOST_ENGINE_H_
