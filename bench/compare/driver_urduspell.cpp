// urduspell in the comparison, through its public handle only (the public header and the shared
// library; ICU converts the text), as any host uses it. --dict is a data folder whose derived
// files are already built (config.ini says initialize = NO); it becomes the current directory,
// where the library looks for config.ini. The first run on a folder that still says YES builds
// them.
#include <unicode/unistr.h>
#include <urduspell/spellcheckerptr.h>

#include <array>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "driver.h"

namespace {

constexpr int kWordBytes = 40;
constexpr int kSuggestionBytes = 40;
constexpr int kSuggestions = 10;

// UTF-8 to UTF-16 code units and back, by ICU, as a host converts its text: a malformed byte
// becomes U+FFFD and a character beyond the Basic Multilingual Plane a surrogate pair, neither of
// them letters of an Urdu alphabet.
std::u16string Utf8ToUtf16(const std::string& text) {
  const icu::UnicodeString units = icu::UnicodeString::fromUTF8(text);
  return std::u16string(units.getBuffer(), static_cast<std::size_t>(units.length()));
}

std::string Utf16ToUtf8(const std::u16string& text) {
  std::string out;
  icu::UnicodeString(text.data(), static_cast<int32_t>(text.size())).toUTF8String(out);
  return out;
}

class Urduspell {
 public:
  // The caller's 40 bytes: UTF-16LE, zero-filled after the word.
  using Word = std::array<unsigned char, kWordBytes + 2>;

  Urduspell() {
    for (int i = 0; i < kSuggestions; ++i) pointers_[i] = buffers_[i].data();
  }

  // A data set the library cannot start from is an error, not an engine that accepts nothing.
  void Load(const std::string& dictionary) {
    std::filesystem::current_path(dictionary);
    checker_ = std::make_unique<SpellCheckerPtr>();
    bool ready = false;
    try {
      ready = checker_->Initialize();
    } catch (const TRELVAException& e) {
      throw std::runtime_error(e.GetFormattedMessage());
    }
    if (!ready) {
      throw std::runtime_error("Initialize() returned false: the word list of " + dictionary +
                               " builds no dictionary");
    }
  }

  Word Prepare(const std::string& utf8) const {
    Word word{};
    const std::u16string units = Utf8ToUtf16(utf8);
    for (std::size_t i = 0; i < units.size() && i < kWordBytes / 2; ++i) {
      word[2 * i] = static_cast<unsigned char>(units[i] & 0xFF);
      word[2 * i + 1] = static_cast<unsigned char>(units[i] >> 8);
    }
    return word;
  }

  bool Correct(Word& word) { return checker_->SpellCheck(word.data(), pointers_.data()) == -1; }

  bool Suggest(Word& word) {
    count_ = checker_->SpellCheck(word.data(), pointers_.data());
    return count_ != -1;
  }

  std::vector<std::string> Suggestions() const {
    std::vector<std::string> out;
    for (int i = 0; i < count_; ++i) {
      std::u16string s;
      const auto* bytes = reinterpret_cast<const unsigned char*>(buffers_[i].data());
      for (int k = 0; k + 1 < kSuggestionBytes && bytes[k] != 0; k += 2) {
        s.push_back(static_cast<char16_t>(bytes[k] | (bytes[k + 1] << 8)));
      }
      out.push_back(Utf16ToUtf8(s));
    }
    return out;
  }

 private:
  std::unique_ptr<SpellCheckerPtr> checker_;
  std::array<std::array<char, kSuggestionBytes>, kSuggestions> buffers_{};
  std::array<char*, kSuggestions> pointers_{};
  int count_ = 0;
};

}  // namespace

int main(int argc, char** argv) { return compare::RunDriver<Urduspell>(argc, argv); }
