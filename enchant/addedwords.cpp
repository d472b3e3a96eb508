#include "addedwords.h"

#include <sys/stat.h>

#include <fstream>
#include <utility>

#include "host/wordcodec.h"

namespace urduspell::enchant {
namespace fs = std::filesystem;
namespace {

// Blanks at a line's end, which Enchant leaves out of the word (GLib's g_strchomp).
bool IsAsciiSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The words of Enchant's personal word list, read as Enchant reads them: one a line, after a
// byte-order mark in front of the first, without the blanks at the line's end; a line that begins
// with # is a comment. (Empty lines and lines that are not UTF-8, Enchant leaves out too: Accept
// does.) Nothing when the file cannot be read.
std::optional<std::set<std::string>> ReadWords(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::set<std::string> words;
  std::string line;
  for (bool first = true; std::getline(in, line); first = false) {
    if (first && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
    while (!line.empty() && IsAsciiSpace(line.back())) line.pop_back();
    if (!line.starts_with('#')) words.insert(std::move(line));
  }
  return words;
}

// WordList leaves blanks at a word's ends out; Enchant keeps them, and a word that begins or ends
// with one is none that an application checks. Taken without them it would pass another word.
bool HasBlankAtAnEnd(std::u16string_view word) {
  const auto blank = [](char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\uFEFF';
  };
  return word.empty() || blank(word.front()) || blank(word.back());
}

// Takes an added word into `list`, unless it is none (not UTF-8, empty, blanks at an end).
void Accept(host::WordList& list, std::string_view word) {
  if (auto utf16 = host::Utf8ToUtf16(word); utf16 && !HasBlankAtAnEnd(*utf16)) {
    list.Accept(std::move(*utf16));
  }
}

}  // namespace

bool AddedWords::Stamp::operator==(const Stamp& other) const {
  return device == other.device && inode == other.inode && size == other.size &&
         modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
}

AddedWords::AddedWords(fs::path personalFile) : file_(std::move(personalFile)) { Refresh(); }

bool AddedWords::Refresh() {
  struct stat info {};
  // A file that is not there (yet) leaves the words as they are, as Enchant does.
  if (file_.empty() || ::stat(file_.c_str(), &info) != 0) return false;
  const Stamp now{info.st_dev, info.st_ino, static_cast<std::uintmax_t>(info.st_size),
                  info.st_mtim};
  if (read_ && *read_ == now) return false;
  // A file that changed but cannot be read holds no words, and is tried again next time.
  std::optional<std::set<std::string>> words = ReadWords(file_);
  if (words) read_ = now;
  std::set<std::string> fresh = words ? std::move(*words) : std::set<std::string>();
  if (fresh == personal_) return false;
  personal_ = std::move(fresh);
  Rebuild();
  return true;
}

void AddedWords::AddToSession(std::string_view word) {
  if (session_.emplace(word).second) Accept(list_, word);
}

void AddedWords::AddToPersonal(std::string_view word) {
  // Enchant keeps the word also when it could not write it to the file.
  if (personal_.emplace(word).second) Accept(list_, word);
}

void AddedWords::RemoveFromPersonal(std::string_view word) {
  if (personal_.erase(std::string(word)) != 0) Rebuild();
}

void AddedWords::Rebuild() {
  list_ = host::WordList(fs::path());
  for (const auto* words : {&personal_, &session_}) {
    for (const std::string& word : *words) Accept(list_, word);
  }
}

}  // namespace urduspell::enchant
