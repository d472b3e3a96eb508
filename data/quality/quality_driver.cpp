// Runs words through the library, as a host would, for the quality report.
//
//   urduspell_quality_driver --data DIR [--empty-tables] < words.txt > results.tsv
//
// Input: UTF-8 words, one per line. Output: one UTF-8 line per input word,
//   word TAB result TAB suggestion 1 TAB ... TAB suggestion n
// where result is what SpellCheck returned (-1: nothing to correct, else the suggestion count).
//
// The library reads config.ini from the current directory and rewrites it after its first build,
// so the data folder is copied into a fresh temporary folder, which becomes the current directory
// for the run and is removed afterwards; DIR itself is never written. --empty-tables truncates the
// copies of the soundex and shapex files, so every class is 0 and the ranking falls back to
// frequency alone (the baseline the shipped tables are measured against); a config.ini that names
// them by an absolute path, or by one that leads out of the folder, is refused, as the file
// emptied would be the original or another file, not the copy.
//
// Only the public interface of the library is used: the header <urduspell/spellcheckerptr.h>
// and the shared library (ICU converts between UTF-8 and UTF-16).
#include <unicode/unistr.h>
#include <urduspell/spellcheckerptr.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kSuggestions = 10;
constexpr int kBufferBytes = 40;
constexpr std::size_t kMaxUnits = 20;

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

// A suggestion buffer: UTF-16LE units up to the first unit whose low byte is 0.
std::u16string DecodeBuffer(const char* buffer) {
  std::u16string out;
  for (int i = 0; i + 1 < kBufferBytes; i += 2) {
    const unsigned char lo = static_cast<unsigned char>(buffer[i]);
    const unsigned char hi = static_cast<unsigned char>(buffer[i + 1]);
    if (lo == 0) break;
    out.push_back(static_cast<char16_t>(lo | (hi << 8)));
  }
  return out;
}

// The value of `key = value` in config.ini, or empty.
std::string ConfigValue(const fs::path& config, const std::string& key) {
  std::ifstream in(config, std::ios::binary);
  std::string line;
  const auto trim = [](std::string s) {
    const char* blanks = " \t\r\n";
    const auto b = s.find_first_not_of(blanks);
    if (b == std::string::npos) return std::string();
    return s.substr(b, s.find_last_not_of(blanks) - b + 1);
  };
  std::string value;
  while (std::getline(in, line)) {
    const auto eq = line.find('=');
    if (eq != std::string::npos && trim(line.substr(0, eq)) == key) value = trim(line.substr(eq + 1));
  }
  return value;
}

// A fresh folder under the system's temporary folder, removed with its content on destruction.
class WorkFolder {
 public:
  WorkFolder() {
    std::random_device device;
    for (int attempt = 0; attempt < 100; ++attempt) {
      const fs::path candidate =
          fs::temp_directory_path() / ("urduspell-quality-" + std::to_string(device()));
      if (fs::create_directory(candidate)) {
        path_ = candidate;
        return;
      }
    }
    throw std::runtime_error("cannot create a temporary folder");
  }
  ~WorkFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Makes a folder the current directory for the life of the object.
class InFolder {
 public:
  explicit InFolder(const fs::path& dir) : previous_(fs::current_path()) { fs::current_path(dir); }
  ~InFolder() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
  }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  fs::path previous_;
};

// The copy in the work folder of the table config.ini names under key. Names are read as the
// library reads them, relative to the folder; one that is absolute or leads out of the folder
// (lexically: ../soundex.txt, a/../../soundex.txt) is refused, as it names a file that is no copy.
fs::path TableCopy(const fs::path& folder, const std::string& key) {
  const std::string name = ConfigValue(folder / "config.ini", key);
  if (name.empty()) throw std::runtime_error("config.ini names no " + key);
  const fs::path relative = fs::path(name).lexically_normal();
  const bool outside =
      relative.has_root_path() || relative.empty() || relative == "." || *relative.begin() == "..";
  if (outside) {
    throw std::runtime_error("--empty-tables: config.ini names " + key + " = " + name +
                             ", which is not a file of the data folder; only the folder's own "
                             "files are copied, and only copies are emptied");
  }
  return folder / relative;
}

// Empties a file of the work folder (made empty when the data folder has none).
void Truncate(const fs::path& file) {
  if (!std::ofstream(file, std::ios::binary | std::ios::trunc)) {
    throw std::runtime_error("--empty-tables: cannot empty " + file.filename().string() +
                             " in the copy of the data folder");
  }
}

int Usage() {
  std::cerr << "usage: urduspell_quality_driver --data DIR [--empty-tables] < words > results\n";
  return 2;
}

int Run(const fs::path& data, bool emptyTables) {
  WorkFolder work;
  for (const fs::directory_entry& entry : fs::directory_iterator(data)) {
    if (entry.is_regular_file()) fs::copy_file(entry.path(), work.path() / entry.path().filename());
  }
  if (emptyTables) {
    for (const char* key : {"soundexFilePath", "shapexFilePath"}) {
      Truncate(TableCopy(work.path(), key));
    }
  }

  InFolder inWork(work.path());
  SpellCheckerPtr checker;
  if (!checker.Initialize()) {
    std::cerr << "urduspell_quality_driver: Initialize() returned false\n";
    return 1;
  }
  std::array<std::array<char, kBufferBytes>, kSuggestions> buffers{};
  std::array<char*, kSuggestions> suggestions{};
  for (int i = 0; i < kSuggestions; ++i) suggestions[i] = buffers[i].data();

  std::string line;
  while (std::getline(std::cin, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::u16string word = Utf8ToUtf16(line);
    if (word.size() > kMaxUnits) word.resize(kMaxUnits);
    std::array<unsigned char, kBufferBytes + 2> bytes{};  // zero pair after 20 units
    for (std::size_t i = 0; i < word.size(); ++i) {
      bytes[2 * i] = static_cast<unsigned char>(word[i] & 0xFF);
      bytes[2 * i + 1] = static_cast<unsigned char>(word[i] >> 8);
    }
    const int result = checker.SpellCheck(bytes.data(), suggestions.data());
    std::string out = line + "\t" + std::to_string(result);
    for (int i = 0; i < result; ++i) {
      out += '\t';
      out += Utf16ToUtf8(DecodeBuffer(suggestions[i]));
    }
    std::cout << out << '\n';
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path data;
  bool emptyTables = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--data" && i + 1 < argc) {
      data = argv[++i];
    } else if (arg == "--empty-tables") {
      emptyTables = true;
    } else {
      return Usage();
    }
  }
  if (data.empty()) return Usage();
  std::ios::sync_with_stdio(false);
  try {
    return Run(fs::absolute(data), emptyTables);
  } catch (const TRELVAException& ex) {
    std::cerr << "urduspell_quality_driver: " << ex.GetFormattedMessage() << '\n';
  } catch (const std::exception& ex) {
    std::cerr << "urduspell_quality_driver: " << ex.what() << '\n';
  }
  return 1;
}
