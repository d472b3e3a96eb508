#include "host/personal.h"

#include <unicode/utf16.h>

#include <fstream>

#include "host/error.h"
#include "host/paths.h"
#include "host/text.h"
#include "host/wordcodec.h"

namespace urduspell::host {
namespace fs = std::filesystem;
namespace {

// A zero-width no-break space is blank too: at the start of the file it would be read as the
// byte-order mark and the word come back without it.
std::u16string TrimBlanks(std::u16string_view s) {
  const auto blank = [](char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\uFEFF';
  };
  std::size_t b = 0;
  std::size_t e = s.size();
  while (b < e && blank(s[b])) ++b;
  while (e > b && blank(s[e - 1])) --e;
  return std::u16string(s.substr(b, e - b));
}

// A control character (NUL, a line end, an escape), a line or paragraph separator or half of a
// surrogate pair belongs in no word; written to the file, it would split the line, make the whole
// file unreadable or come back as another character.
bool Writable(std::u16string_view word) {
  const auto length = static_cast<int32_t>(word.size());
  for (int32_t i = 0; i < length;) {
    UChar32 c;
    U16_NEXT(word.data(), i, length, c);  // an unpaired half comes back as itself
    if (U_IS_SURROGATE(c) || c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029) {
      return false;
    }
  }
  return true;
}

// The user's words are compared as the word list's are: a zabar or a kashida makes no other word.
std::u16string KeyOf(std::u16string_view word) {
  std::u16string buffer;
  return std::u16string(ComparisonKey(word, buffer));
}

}  // namespace

fs::path DefaultPersonalDictionary() { return UserDataDir() / "personal.dic"; }

WordList::WordList(fs::path file) : file_(std::move(file)) {
  std::error_code ec;
  if (file_.empty() || !fs::exists(file_, ec)) return;
  ForEachLine(ReadTextFile(file_, "the personal dictionary"),
              [&](std::u16string_view line, std::size_t) { Accept(std::u16string(line)); });
}

bool WordList::Contains(std::u16string_view word) const {
  return words_.find(KeyOf(word)) != words_.end();
}

void WordList::Accept(std::u16string word) {
  std::u16string key = KeyOf(TrimBlanks(word));
  if (!key.empty()) words_.insert(std::move(key));  // nothing but marks is no word
}

bool WordList::Add(std::u16string word) {
  word = TrimBlanks(word);
  if (!Writable(word)) return false;
  std::u16string key = KeyOf(word);
  if (key.empty()) return true;  // nothing but marks: nothing to keep, and nothing wrong
  words_.insert(std::move(key));
  unsaved_.push_back(std::move(word));  // saved as the user wrote it
  return true;
}

void WordList::Save() {
  if (unsaved_.empty()) return;
  if (file_.empty()) throw Error("no personal dictionary to save the words to");
  std::error_code ec;
  if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
  // A word the file holds already is not written again: the file is read afresh, so neither a
  // word added twice in a session nor one that another session saved meanwhile piles up there.
  std::unordered_set<std::u16string> saved;
  // New words are written as the file is: in its encoding (a UTF-16 file, as Windows editors
  // save one, stays UTF-16) and with its line ends, after a line end of their own when the last
  // line has none, so that the first new word is not glued to it.
  Encoding encoding = Encoding::kUtf8;
  std::u16string added;
  std::u16string_view lineEnd = u"\n";
  if (fs::exists(file_, ec)) {
    std::ifstream existing(file_, std::ios::binary);
    std::string head(3, '\0');
    existing.read(head.data(), 3);
    head.resize(static_cast<std::size_t>(existing.gcount()));
    encoding = ReadByteOrderMark(head).encoding;
    const std::u16string words = ReadTextFile(file_, "the personal dictionary");
    if (words.find(u"\r\n") != std::u16string::npos) lineEnd = u"\r\n";
    if (!words.empty() && words.back() != u'\n' && words.back() != u'\r') added = lineEnd;
    ForEachLine(words, [&](std::u16string_view line, std::size_t) {
      saved.insert(KeyOf(TrimBlanks(line)));
    });
  }
  const std::size_t start = added.size();
  for (const auto& word : unsaved_) {
    if (!saved.insert(KeyOf(word)).second) continue;
    added += word;
    added += lineEnd;
  }
  if (added.size() == start) {  // nothing new: leave the file as it is
    unsaved_.clear();
    return;
  }
  std::ofstream out(file_, std::ios::binary | std::ios::app);
  out << Encode(added, encoding);
  out.close();
  if (!out) throw Error("cannot write the personal dictionary " + file_.string());
  unsaved_.clear();
}

}  // namespace urduspell::host
