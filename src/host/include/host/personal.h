// The words a user accepted, asked before the library: the personal dictionary (a text file, one
// word a line) and the words accepted for this session only.
#ifndef URDUSPELL_HOST_PERSONAL_H_
#define URDUSPELL_HOST_PERSONAL_H_

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace urduspell::host {

// The default personal dictionary: UserDataDir() / "personal.dic".
std::filesystem::path DefaultPersonalDictionary();

// Words are compared as the data set's word list compares them (ComparisonKey): the user's word
// is found however it is vocalised or stretched. Reading is safe from many threads; changing is
// not.
class WordList {
 public:
  // Loads the personal dictionary `file` (UTF-8 or UTF-16 with a mark, one word a line) when it
  // exists. An empty path means no personal dictionary. Throws Error when it cannot be read.
  explicit WordList(std::filesystem::path file);

  bool Contains(std::u16string_view word) const;
  // Accepts a word for this session only.
  void Accept(std::u16string word);
  // Accepts a word and keeps it for the personal dictionary; Save() writes it there. Returns
  // false, and keeps nothing, for a word holding a control character, a line separator or half
  // of a surrogate pair, which would spoil the file for every later session.
  bool Add(std::u16string word);
  // Appends the words added since the last save to the personal dictionary file, creating it
  // and its folder when needed. Throws Error.
  void Save();

 private:
  std::filesystem::path file_;
  std::unordered_set<std::u16string> words_;
  std::vector<std::u16string> unsaved_;
};

}  // namespace urduspell::host

#endif  // URDUSPELL_HOST_PERSONAL_H_
