// The words the user added through Enchant, for a dictionary's checker to accept in every spelling
// the library reads as the same word (host::WordList compares them without marks and kashidas, as
// the command-line tool does with its personal dictionary).
//
// Enchant keeps these words itself and answers for them before asking the provider, but compares
// them exactly: کتاپ added, کِتاپ and کتـــاپ were still misspelled. Those of the session it keeps
// in memory, the personal ones in its file <tag>.dic in its configuration folder. It tells the
// provider of each word added to either and of each word removed from the personal ones, not of
// those added in earlier sessions or by other programs: so the file is read as well, again
// whenever it has changed, as Enchant does. The file is Enchant's: it is never written here.
//
// Call Refresh before each use of List; the list stays at the same address for the object's life.
// Not safe from many threads at once.
#ifndef URDUSPELL_ENCHANT_ADDEDWORDS_H_
#define URDUSPELL_ENCHANT_ADDEDWORDS_H_

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "host/personal.h"

namespace urduspell::enchant {

class AddedWords {
 public:
  // `personalFile`: Enchant's personal word list for the dictionary's tag; it need not exist yet
  // (Enchant creates it once the dictionary is open). Empty: none.
  explicit AddedWords(std::filesystem::path personalFile);

  // Reads the personal word list again when the file has changed since it was read. Returns true
  // when it was read (the words may differ).
  bool Refresh();

  // The words added, for the suggestion policy and the speller.
  const host::WordList& List() const { return list_; }

  // What Enchant reports, each after its own change: a word added for this session only, a word
  // added to the personal word list, a word removed from it.
  void AddToSession(std::string_view word);
  void AddToPersonal(std::string_view word);
  void RemoveFromPersonal(std::string_view word);

 private:
  // What tells one version of the file from another.
  struct Stamp {
    std::uintmax_t device = 0;
    std::uintmax_t inode = 0;
    std::uintmax_t size = 0;
    std::timespec modified{};
    bool operator==(const Stamp& other) const;
  };
  void Rebuild();

  std::filesystem::path file_;
  std::optional<Stamp> read_;       // the version of the file read last
  std::set<std::string> personal_;  // as Enchant holds them: read from the file, or added since
  std::set<std::string> session_;
  host::WordList list_{{}};
};

}  // namespace urduspell::enchant

#endif  // URDUSPELL_ENCHANT_ADDEDWORDS_H_
