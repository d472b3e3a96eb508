// The suggestion policy for words run together and split apart and for words typed with other
// code points, over a small word list, and the word list reader under it.
#include "host/suggest.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "host/error.h"
#include "host/lexicon.h"
#include "host/personal.h"
#include "tempfolder.h"

namespace urduspell::host {
namespace {
namespace fs = std::filesystem;

// A word list as data sets ship it: UTF-16LE with a byte-order mark, CR LF line ends.
void WriteWordList(const fs::path& file, const std::u16string& text) {
  std::string bytes = "\xFF\xFE";
  for (const char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  std::ofstream(file, std::ios::binary) << bytes;
}

// Commonness as in a corpus of about ten million words: the filler makes the total large enough
// for "rare" to mean something.
const std::u16string kWords =
    u"26\r\n"
    u"filler\t10000000\r\n"
    u"کا\t100000\r\n"
    u"خصوصی\t2000\r\n"
    u"تو\t20000\r\n"
    u"یہاں\t5000\r\n"
    u"تویہا\t1\r\n"
    u"موجود\t8000\r\n"
    u"مو\t3\r\n"
    u"جود\t5\r\n"
    u"کتاب\t9000\r\n"
    u"کتابی\t5000000\r\n"
    u"و\t6000\r\n"
    u"ا\t3000\r\n"
    u"ں\t400\r\n"
    u"آ\t700\r\n"
    u"رکھا\t3000\r\n"
    u"ہوئے\t4000\r\n"
    u"ہوا\t6000\r\n"
    u"مکہ\t500\r\n"
    u"ء\t2000\r\n"
    u"گئے\t3000\r\n"
    u"گئی\t2000\r\n"
    u"علماء\t100\r\n"
    u"جوئی\t10\r\n"
    u"کتب\t50\r\n"
    u"بطور\r\n";

class SuggestTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(folder_.path().empty()); }
  bool WriteFiles() {
    WriteWordList(folder_.path() / "wordlist.txt", kWords);
    std::ofstream(folder_.path() / "personal.dic") << "زید\n";
    return true;
  }
  TempFolder folder_;
  bool written_ = WriteFiles();
  Lexicon lexicon_{folder_.path() / "wordlist.txt"};
  WordList personal_{folder_.path() / "personal.dic"};
  SuggestionPolicy policy_{&lexicon_, &personal_};
};

TEST_F(SuggestTest, ReadsTheWordListOnFirstUse) {
  EXPECT_EQ(lexicon_.size(), 26u);
  EXPECT_EQ(lexicon_.Frequency(u"کا"), 100000u);
  EXPECT_EQ(lexicon_.Frequency(u"بطور"), 1u);  // no frequency: 1
  EXPECT_EQ(lexicon_.Frequency(u"کتا"), 0u);
  EXPECT_FALSE(lexicon_.Contains(u"15"));  // the count line is no word
  EXPECT_TRUE(lexicon_.Contains(u"filler"));
  // Marks and joiners are passed over, as the library passes over them.
  EXPECT_EQ(lexicon_.Frequency(u"کَا"), 100000u);
  EXPECT_TRUE(lexicon_.Contains(u"کتا\u200Cب"));
  // ...but a letter and a combining maddah spell another letter (alef with maddah), as for the
  // library.
  EXPECT_EQ(lexicon_.Frequency(u"\u0627\u0653"), 700u);
  EXPECT_EQ(lexicon_.Frequency(u"ک"), 0u);

  Lexicon missing(folder_.path() / "absent.txt");  // constructing reads nothing
  EXPECT_THROW(missing.Contains(u"کا"), Error);
}

TEST(LexiconFilesTest, FrequenciesComeFromTheFrequencyListTheDataSetNames) {
  TempFolder folder;
  ASSERT_FALSE(folder.path().empty());
  const fs::path dir = folder.path();
  for (const char* name : {"alphabet.txt", "soundex.txt", "shapex.txt"}) {
    std::ofstream(dir / name) << "";
  }
  // The word list's numbers are suggestion weights (the longer word ahead); the frequency list
  // says how common each word is. It lists a word the word list lacks (no word for the host
  // either) and lacks one the word list has (counted as 1).
  WriteWordList(dir / "wordlist.txt", u"4\r\nکتابیں\t900\r\nکا\t800\r\nکتب\t5\r\n@\t1\r\n");
  WriteWordList(dir / "frequencies.txt", u"4\r\nکا\t70000\r\nکتابیں\t300\r\nکتاپ\t9\r\n");
  const std::string config =
      "wordListFilePath = wordlist.txt\r\nurduAlphabetFilePath = alphabet.txt\r\n"
      "soundexFilePath = soundex.txt\r\nshapexFilePath = shapex.txt\r\n";
  std::ofstream(dir / "config.ini", std::ios::binary)
      << config << "frequencyListFilePath = frequencies.txt\r\n";

  const Lexicon lexicon(Lexicon::FilesOf(dir));
  EXPECT_EQ(lexicon.Frequency(u"کا"), 70000u);
  EXPECT_EQ(lexicon.Frequency(u"کتابیں"), 300u);
  EXPECT_EQ(lexicon.Frequency(u"کتب"), 1u);
  EXPECT_FALSE(lexicon.Contains(u"کتاپ"));
  EXPECT_EQ(lexicon.Frequency(u"کتاپ"), 0u);
  EXPECT_EQ(lexicon.TotalFrequency(), 70000u + 300u + 1u + 1u);  // the closing @ counts 1

  // Named but absent, or not named: the word list's numbers.
  fs::remove(dir / "frequencies.txt");
  EXPECT_EQ(Lexicon(Lexicon::FilesOf(dir)).Frequency(u"کا"), 800u);
  std::ofstream(dir / "config.ini", std::ios::binary) << config;
  EXPECT_TRUE(Lexicon::FilesOf(dir).frequencyList.empty());
  EXPECT_EQ(Lexicon(Lexicon::FilesOf(dir)).Frequency(u"کتابیں"), 900u);

  // A list that cannot be read fails every question the same way, and is not read again for
  // each of them (a front-end asks for every misspelled word); mending it takes a new Lexicon.
  std::ofstream(dir / "frequencies.txt", std::ios::binary) << "x\xff\n";
  const Lexicon broken(Lexicon::Files{dir / "wordlist.txt", dir / "frequencies.txt"});
  std::string first;
  try {
    broken.Contains(u"کا");
  } catch (const Error& e) {
    first = e.what();
  }
  EXPECT_NE(first.find("frequency list"), std::string::npos) << first;
  WriteWordList(dir / "frequencies.txt", u"1\r\nکا\t70000\r\n");
  for (int i = 0; i < 2; ++i) {
    try {
      broken.Frequency(u"کا");
      ADD_FAILURE() << "read again";
    } catch (const Error& e) {
      EXPECT_EQ(e.what(), first);
    }
  }
  EXPECT_EQ(Lexicon(Lexicon::Files{dir / "wordlist.txt", dir / "frequencies.txt"}).size(), 4u);
}

TEST_F(SuggestTest, UserWordsAreComparedAsTheWordListsAre) {
  // From the file, and accepted or added in the session, whatever marks either spelling carries.
  EXPECT_TRUE(personal_.Contains(u"ز\u064Eی\u0640د"));
  personal_.Add(u"ک\u064Fتب\u0650ی");
  personal_.Accept(u"مکت\u0640\u0640ب");
  for (const std::u16string word : {u"کتبی", u"ک\u064Eتبی", u"مکتب", u"م\u064Eکت\u064Eب"}) {
    EXPECT_TRUE(personal_.Contains(word));
    EXPECT_TRUE(policy_.Accepts(word));
  }
  EXPECT_FALSE(personal_.Contains(u"کتب"));
  // Marks alone are no word, and do not make every other mark one.
  personal_.Add(u"\u064E");
  EXPECT_FALSE(personal_.Contains(u"\u0650"));
  // Saved as the user wrote it.
  personal_.Save();
  std::ifstream saved(folder_.path() / "personal.dic", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "زید\n" + ToUtf8(u"ک\u064Fتب\u0650ی") + "\n");
}

TEST_F(SuggestTest, WordsThatWouldSpoilThePersonalDictionaryAreNotKept) {
  // A NUL makes the file binary for every later reading; a line end inside a word makes two; half
  // a surrogate pair comes back as another character.
  using namespace std::string_literals;
  const std::u16string halfPair = u"کت"s + char16_t{0xD800} + u"ب";
  for (const std::u16string& word :
       {u"کت\0ب"s, u"کت\rب"s, u"کت\u2028ب"s, u"\x1b[1mکتب"s, halfPair}) {
    EXPECT_FALSE(personal_.Add(word));
    EXPECT_FALSE(personal_.Contains(word));
  }
  EXPECT_TRUE(personal_.Add(u" کتبی\r"));  // blanks around the word are no part of it
  personal_.Save();
  const WordList reread(folder_.path() / "personal.dic");
  EXPECT_TRUE(reread.Contains(u"زید"));
  EXPECT_TRUE(reread.Contains(u"کتبی"));
  // A zero-width no-break space before the first word of a new file would be read as its mark.
  WordList fresh(folder_.path() / "fresh.dic");
  EXPECT_TRUE(fresh.Add(u"\uFEFFمکتب"));
  fresh.Save();
  EXPECT_TRUE(WordList(folder_.path() / "fresh.dic").Contains(u"مکتب"));
  // A folder given for the file reads as nothing; saying so beats losing the words silently.
  EXPECT_THROW(WordList{folder_.path()}, Error);
}

TEST_F(SuggestTest, WordsAreAddedToAPersonalDictionaryInItsOwnEncodingAndLineEnds) {
  // A file saved by a Windows editor may be UTF-16 with CR LF line ends, or lack a last line end.
  struct Case {
    const char* what;
    std::string before;
    std::string after;  // with کتبی added
  };
  const std::string le = "\xFF\xFE\x32\x06\xCC\x06\x2F\x06";       // BOM and زید, LE
  const std::string be = "\xFE\xFF\x06\x32\x06\xCC\x06\x2F";       // and BE
  const std::string addedLe = "\xA9\x06\x2A\x06\x28\x06\xCC\x06";  // کتبی, LE
  const std::string addedBe = "\x06\xA9\x06\x2A\x06\x28\x06\xCC";  // and BE
  const Case cases[] = {
      {"UTF-8", "زید\n", "زید\nکتبی\n"},
      {"UTF-8, no last line end", "زید", "زید\nکتبی\n"},
      {"UTF-8 with a mark, CR LF", "\xEF\xBB\xBFزید\r\n", "\xEF\xBB\xBFزید\r\nکتبی\r\n"},
      {"UTF-16LE, CR LF", le + std::string("\r\0\n\0", 4),
       le + std::string("\r\0\n\0", 4) + addedLe + std::string("\r\0\n\0", 4)},
      {"UTF-16LE, no last line end", le,
       le + std::string("\n\0", 2) + addedLe + std::string("\n\0", 2)},
      {"UTF-16BE", be + std::string("\0\n", 2),
       be + std::string("\0\n", 2) + addedBe + std::string("\0\n", 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = folder_.path() / "added.dic";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.before;
    WordList words(file);
    EXPECT_TRUE(words.Contains(u"زید"));
    words.Add(u"زید");  // there already: not written again
    words.Add(u"کتبی");
    words.Save();
    std::ifstream saved(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}), c.after);
    EXPECT_TRUE(WordList(file).Contains(u"کتبی"));
  }
}

TEST_F(SuggestTest, RefinesFlaggedWordsWithTheirSplitOrRespelling) {
  struct Case {
    const char* what;
    std::u16string word;
    Verdict library;
    std::vector<std::u16string> expected;
    bool ok = false;
  };
  const std::vector<Case> cases = {
      {"both parts common, the single word two edits away: split first",
       u"کاخصوصی",
       {false, {u"خصوصی"}},
       {u"کا خصوصی", u"خصوصی"}},
      {"a very common word one edit away wins",
       u"کتابو",
       {false, {u"کتابی"}},
       {u"کتابی", u"کتاب و"}},
      {"no suggestion of the library's: the split alone", u"تویہاں", {false, {}}, {u"تو یہاں"}},
      {"a dictionary word is never split, even when flagged", u"موجود", {false, {u"x"}}, {u"x"}},
      {"a correct word is left alone", u"کاخصوصی", {true, {}}, {}, true},
      {"a rare part, nothing likelier: the split", u"موکا", {false, {}}, {u"مو کا"}},
      {"a rare part behind a likelier correction: no split", u"موکا", {false, {u"کا"}}, {u"کا"}},
      {"one letter that is no word: no split", u"اکتاب", {false, {}}, {}},
      {"one letter with a mark is one letter", u"اَکتاب", {false, {}}, {}},
      {"و is a word of one letter", u"کتابو", {false, {}}, {u"کتاب و"}},
      {"so is آ, which compound verbs carry written solid", u"آکتاب", {false, {}}, {u"آ کتاب"}},
      {"so is the year sign as a first part", u"ءکتاب", {false, {}}, {u"ء کتاب"}},
      {"but not as a last one", u"کتابء", {false, {}}, {}},
      {"the user's own word is a part", u"زیدکا", {false, {}}, {u"زید کا"}},
      {"a mark stays with its letter", u"کا\u064Eخصوصی", {false, {}}, {u"کا\u064E خصوصی"}},
      {"marks are no edits: the common word one edit away still wins",
       u"ک\u064Eت\u064Eاب\u064Fو",
       {false, {u"کتابی"}},
       {u"کتابی", u"ک\u064Eت\u064Eاب\u064F و"}},
      {"a tatweel joins the letters around it: no cut beside it",
       u"کتاب\u0640\u0640و",
       {false, {u"کتابی"}},
       {u"کتابی"}},
      // A zero-width non-joiner typed where the words meet: the same cut, without it.
      {"no space between the words", u"کتابکا", {false, {}}, {u"کتاب کا"}},
      {"a non-joiner there instead", u"کتاب\u200Cکا", {false, {}}, {u"کتاب کا"}},
      {"two of them", u"کتاب\u200C\u200Cکا", {false, {}}, {u"کتاب کا"}},
      {"placed as without it: after a common word one edit away",
       u"کتاب\u200Cو",
       {false, {u"کتابی"}},
       {u"کتابی", u"کتاب و"}},
      {"a mark after it, with no letter to belong to, goes with it",
       u"کتاب\u200C\u064Eکا",
       {false, {}},
       {u"کتاب کا"}},
      {"a mark before it stays with its letter",
       u"کا\u064E\u200Cخصوصی",
       {false, {}},
       {u"کا\u064E خصوصی"}},
      {"a dictionary word with a non-joiner inside is never split",
       u"مو\u200Cجود",
       {false, {u"x"}},
       {u"x"}},
      {"three words parted by two", u"کتاب\u200Cکا\u200Cخصوصی", {false, {}}, {u"کتاب کا خصوصی"}},
      {"three words, one of them no word: no split", u"کتاب\u200Cکاپ\u200Cخصوصی", {false, {}}, {}},
      {"three words before a correction more edits away",
       u"کتاب\u200Cو\u200Cکا",
       {false, {u"کتابی"}},
       {u"کتاب و کا", u"کتابی"}},
      {"a correct word with one is left alone", u"کتاب\u200Cکا", {true, {}}, {}, true},
      {"a zero-width joiner joins: no cut beside it", u"کتاب\u200Dکا", {false, {}}, {}},
      {"a split the library offered already is moved, not doubled",
       u"کاخصوصی",
       {false, {u"خصوصی", u"کا خصوصی"}},
       {u"کا خصوصی", u"خصوصی"}},
      // Other code points respelt with the Urdu letters: an accepted respelling comes first.
      {"Arabic kaf and heh, the heh read as do-chashmi he",
       u"\u0631\u0643\u0647\u0627",
       {false, {}},
       {u"رکھا"}},
      {"bari ye with hamza stands for two letters",
       u"\u06C1\u0648\u06D3",
       {false, {u"ہوا"}},
       {u"ہوئے", u"ہوا"}},
      {"and so it does typed as bari ye and a combining hamza",
       u"\u06C1\u0648\u06D2\u0654",
       {false, {u"ہوا"}},
       {u"ہوئے", u"ہوا"}},
      {"teh marbuta read as choti he", u"\u0645\u0643\u0629", {false, {u"ہوا"}}, {u"مکہ", u"ہوا"}},
      {"a word stretched past twenty code units is respelt by its letters",
       u"\u0631\u0643" + std::u16string(17, u'\u0640') + u"\u0647\u0627",
       {false, {}},
       {u"\u0631\u06A9" + std::u16string(17, u'\u0640') + u"\u06BE\u0627"}},
      {"a respelling the library offered already is moved, not doubled",
       u"\u0631\u0643\u0647\u0627",
       {false, {u"ہوا", u"رکھا"}},
       {u"رکھا", u"ہوا"}},
      {"no accepted respelling: the library's answer",
       u"\u0643\u062A\u0627",
       {false, {u"کتاب"}},
       {u"کتاب"}},
      {"a correct word is not respelt", u"\u0631\u0643\u0647\u0627", {true, {}}, {}, true},
      // A final bare hamza seat: the letter after it left out, or an Arabic hamza on a seat.
      {"ئ with ے or ی left out, the commoner first",
       u"گئ",
       {false, {u"گی", u"گئی"}},
       {u"گئے", u"گئی", u"گی"}},
      {"an Arabic final hamza on a seat", u"علمائ", {false, {u"علما"}}, {u"علماء", u"علما"}},
      {"no reading that is a word: the library's answer",
       u"کتابئ",
       {false, {u"کتابی"}},
       {u"کتابی"}},
      // The seat left out between alef or vao and the vowel after it.
      {"a common word with the seat put back comes first",
       u"ہوے",
       {false, {u"ہوا"}},
       {u"ہوئے", u"ہوا"}},
      {"and alone when the library has nothing", u"ہوے", {false, {}}, {u"ہوئے"}},
      {"a rare one too", u"جوی", {false, {}}, {u"جوئی"}},
      {"a rare one after the library's first",
       u"جوی",
       {false, {u"کتاب", u"ہوا"}},
       {u"کتاب", u"جوئی", u"ہوا"}},
      {"or where the library put it, if that is before",
       u"جوی",
       {false, {u"جوئی", u"کتاب"}},
       {u"جوئی", u"کتاب"}},
      // A digit or a Latin letter inside: the library reads past it, the word is still wrong.
      {"a digit: flagged, the word without it first", u"کتا3ب", {true, {}}, {u"کتاب"}},
      {"a Latin letter read as its key, or left out; commoner first",
       u"کتaب",
       {true, {}},
       {u"کتاب", u"کتب"}},
      {"a shifted key", u"رکHا", {true, {}}, {u"رکھا"}},
      {"before the library's suggestions",
       u"کتaب",
       {false, {u"کتابی"}},
       {u"کتاب", u"کتب", u"کتابی"}},
      {"no reading is a word: flagged all the same", u"ظa3ظ", {true, {}}, {}},
      {"a Latin word or a number is no Urdu word to flag", u"hello2", {true, {}}, {}, true},
      {"nor is a digit or Latin letter at the edge of one", u"3کتابa", {true, {}}, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Verdict verdict = c.library;
    policy_.Refine(c.word, verdict);
    EXPECT_EQ(verdict.ok, c.ok);
    EXPECT_EQ(verdict.suggestions, c.expected);
  }

  // At most ten suggestions, the split among them.
  Verdict full{false, std::vector<std::u16string>(10, u"خصوصی")};
  policy_.Refine(u"کاخصوصی", full);
  ASSERT_EQ(full.suggestions.size(), 10u);
  EXPECT_EQ(full.suggestions.front(), u"کا خصوصی");
}

TEST_F(SuggestTest, JoinsAFlaggedTokenWithItsNeighbour) {
  WordSplitter splitter;
  // The tokens of `line`, those in `flagged` misspelled with the one suggestion "مور".
  const auto issues = [&](std::u16string_view line, std::vector<std::u16string> flagged) {
    std::vector<WordSpan> tokens = splitter.Split(line);
    std::vector<Verdict> verdicts;
    for (const WordSpan& t : tokens) {
      const std::u16string word(line.substr(t.begin, t.end - t.begin));
      const bool bad = std::find(flagged.begin(), flagged.end(), word) != flagged.end();
      verdicts.push_back(bad ? Verdict{false, {u"مور"}} : Verdict{});
    }
    std::vector<const Verdict*> pointers;
    for (const Verdict& v : verdicts) pointers.push_back(&v);
    std::vector<std::pair<std::u16string, std::vector<std::u16string>>> found;
    for (const Issue& issue : policy_.LineIssues(line, tokens, pointers)) {
      EXPECT_EQ(issue.begin, tokens[issue.first].begin);
      EXPECT_EQ(issue.end, tokens[issue.first + issue.count - 1].end);
      found.emplace_back(line.substr(issue.begin, issue.end - issue.begin), issue.suggestions);
    }
    return found;
  };
  using Found = std::vector<std::pair<std::u16string, std::vector<std::u16string>>>;

  // One error over both, the joined word first, then the flagged part's corrections.
  EXPECT_EQ(issues(u"یہ مو جود ہے", {u"مو"}), (Found{{u"مو جود", {u"موجود", u"مور جود"}}}));
  EXPECT_EQ(issues(u"مو جود", {u"جود"}), (Found{{u"مو جود", {u"موجود", u"مو مور"}}}));
  // Correct tokens are never joined.
  EXPECT_EQ(issues(u"مو جود", {}), Found{});
  // Two blanks or punctuation between them: meant apart.
  EXPECT_EQ(issues(u"مو  جود", {u"مو"}), (Found{{u"مو", {u"مور"}}}));
  EXPECT_EQ(issues(u"مو، جود", {u"مو"}), (Found{{u"مو", {u"مور"}}}));
  // Kashidas do not count against the joined word's length.
  const std::u16string stretched = u"م" + std::u16string(17, u'\u0640') + u"و";
  EXPECT_EQ(issues(stretched + u" جود", {stretched}),
            (Found{{stretched + u" جود", {stretched + u"جود", u"مور جود"}}}));
  // Of two joins through one flagged token, the commoner word.
  EXPECT_EQ(issues(u"تو یہا ں", {u"یہا"}), (Found{{u"یہا ں", {u"یہاں", u"مور ں"}}}));
  // Without a word list, nothing is joined.
  const SuggestionPolicy plain(nullptr, nullptr);
  std::vector<WordSpan> tokens = splitter.Split(u"مو جود");
  const Verdict bad{false, {}};
  const Verdict good;
  const std::vector<const Verdict*> verdicts = {&bad, &good};
  EXPECT_EQ(plain.LineIssues(u"مو جود", tokens, verdicts).size(), 1u);
  // A token whose likelier reading is two words apart is not joined to its neighbour.
  const Verdict twoWords{false, {u"م و", u"مور"}};
  const std::vector<const Verdict*> splitFirst = {&twoWords, &good};
  const auto apart = policy_.LineIssues(u"مو جود", tokens, splitFirst);
  ASSERT_EQ(apart.size(), 1u);
  EXPECT_EQ(apart[0].count, 1u);
  EXPECT_EQ(apart[0].suggestions, twoWords.suggestions);
}

TEST_F(SuggestTest, PartsTheYearSignFromTheWordAfterANumber) {
  WordSplitter splitter;
  const Verdict verdict{false, {u"کتاب", u"ء کتاب", u"کتابی"}};
  const auto suggestions = [&](std::u16string_view line) {
    const std::vector<WordSpan> tokens = splitter.Split(line);
    const std::vector<const Verdict*> verdicts(tokens.size(), &verdict);
    const auto issues = policy_.LineIssues(line, tokens, verdicts);
    return issues.empty() ? std::vector<std::u16string>{} : issues.back().suggestions;
  };
  const std::vector<std::u16string> parted = {u"ء کتاب", u"کتاب", u"کتابی"};
  EXPECT_EQ(suggestions(u"۱۹۴۷ءکتاب"), parted);
  EXPECT_EQ(suggestions(u"سن 2024ءکتاب"), parted);
  EXPECT_EQ(suggestions(u"ءکتاب"), verdict.suggestions);  // no number before it
  EXPECT_EQ(suggestions(u"۱۹۴۷ ءکتاب"), verdict.suggestions);
}

}  // namespace
}  // namespace urduspell::host
