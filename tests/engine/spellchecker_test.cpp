#include "engine/spellchecker.h"

#include <gtest/gtest.h>
#include <urduspell/trelvaexception.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/resource.h>

#include <csignal>
#endif

#include "engine/engine_fixture.h"

namespace {

using testutil::ScopedCwd;
using testutil::TempDir;
using urduspell::SpellChecker;

TEST(EditDistanceTest, UnitCosts) {
  struct Case {
    std::u16string a, b;
    int expected;
  } cases[] = {
      {u"abc", u"abd", 1}, {u"ab", u"ba", 2}, {u"", u"abc", 3}, {u"abc", u"", 3},
      {u"kitten", u"sitting", 3}, {u"same", u"same", 0}, {u"abcd", u"bcd", 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(urduspell::EditDistance(c.a, c.b), c.expected) << testutil::U8(c.a);
    EXPECT_EQ(urduspell::EditDistance(c.b, c.a), c.expected) << testutil::U8(c.a);
  }
}

// Loads a soundex table from text and returns the code of a word.
class ClassTableTest : public testing::Test {
 protected:
  std::int32_t CodeAfterLoading(const std::string& table, const std::u16string& word) {
    testutil::WriteText(dir_.File("soundex.txt"), table);
    SpellChecker engine;
    EXPECT_TRUE(engine.LoadSoundex(dir_.File("soundex.txt")));
    return engine.SoundexCode(word);
  }
  TempDir dir_;
};

TEST_F(ClassTableTest, LinesAndCodes) {
  struct Case {
    const char* what;
    std::string table;
    std::u16string word;
    std::int32_t code;
  } cases[] = {
      {"classes 1 0 2 padded", "0627=1\n0628=2\n", u"\u0627\u062A\u0628", 1200},
      {"five classes", "0627=1\n0628=2\n062A=3\n062B=4\n062C=5\n", u"\u0627\u0628\u062A\u062B\u062C",
       12345},
      {"two-digit class", "0627=12\n", u"\u0627", 1200},
      {"equal neighbours both count", "0627=4\n", u"\u0627\u0627", 4400},
      {"value 0 is no class", "0627=0\n0628=1\n", u"\u0627\u0628", 1000},
      {"0x prefix and blanks", "  0x0627 = 7\r\n", u"\u0627", 7000},
      {"later line wins", "0627=1\n0627=2\n", u"\u0627", 2000},
      {"value 300 keeps its low byte", "0627=300\n", u"\u0627", 4400},
      {"keys outside the table ignored", "0041=1\n0800=2\n", u"A\u0800", 0},
      {"no classed letter", "0627=1\n", u"\u0628", 0},
      {"empty word", "0627=1\n", u"", 0},
      {"no final line end", "0627=1\n0628=2", u"\u0628", 2000},
      {"blank line before a key", "0627=1\n\n0628=2\n", u"\u0628", 2000},
      // Ten classed letters pass 2^31 - 1 and wrap; a negative code is not padded.
      {"wrap-around", "0627=3\n", std::u16string(10, u'\u0627'), -961633963},
      {"wrap-around twice", "0627=9\n", std::u16string(10, u'\u0627'), 1410065407},
  };
  for (const Case& c : cases) EXPECT_EQ(CodeAfterLoading(c.table, c.word), c.code) << c.what;
}

TEST_F(ClassTableTest, KeyOfElevenCharactersIsCut) {
  // The first ten bytes form the key; the value read starts right after them.
  EXPECT_EQ(CodeAfterLoading("0000000627=5\n", u"\u0627"), 0);      // value "=5" reads as 0
  EXPECT_EQ(CodeAfterLoading("00000006273=5\n", u"\u0627"), 3000);  // value "3=5" reads as 3
}

TEST_F(ClassTableTest, TwoLineFeedsAtTheEndFailTheLoad) {
  testutil::WriteText(dir_.File("soundex.txt"), "0627=1\n\n");
  SpellChecker engine;
  try {
    engine.LoadSoundex(dir_.File("soundex.txt"));
    ADD_FAILURE();
  } catch (IOException& ex) {
    EXPECT_EQ(ex.GetCode(), 0x11);
    EXPECT_EQ(ex.GetFile(), "spellchecker");
    EXPECT_EQ(ex.GetMessage(), "End of file encountered. Config file not opened sucessfully.");
  }
}

// The failures of initialisation, each in a data set damaged one way.
TEST(InitializeTest, FailuresCarryTheirContext) {
  struct Case {
    const char* what;
    void (*damage)(const TempDir&);
    std::string file;
    int code;
    std::string message;
  } cases[] = {
      {"missing config.ini", [](const TempDir& d) { std::filesystem::remove(d.File("config.ini")); },
       "configmanager", 0x10, "Could not open file: config.ini. Config file not opened sucessfully."},
      {"posting-list file without mark",
       [](const TempDir& d) {
         testutil::WriteText(d.File("config.ini"), testutil::ConfigText("Yes"));
         testutil::WriteBytes(d.File("bigram.pl"), {0x01, 0x02});
         testutil::WriteBytes(d.File("unigram.pl"), {0xFF, 0xFE});
       },
       "spellchecker", 0x10, "File is not Unicode based. Config file reading problem occurred."},
      {"no posting-list path",
       [](const TempDir& d) {
         std::string text = testutil::ConfigText("Yes");
         text.erase(text.find("bigramPLFilePath"), std::string("bigramPLFilePath = bigram.pl\r\n").size());
         testutil::WriteText(d.File("config.ini"), text);
       },
       "spellchecker", 0x10, "Invalid file name specified. Config file reading problem occurred."},
      {"missing shapex table", [](const TempDir& d) { std::filesystem::remove(d.File("shapex.txt")); },
       "spellchecker", 0x10, "Could not open file: shapex.txt. Config file not opened sucessfully."},
      {"missing alphabet", [](const TempDir& d) { std::filesystem::remove(d.File("alphabet.txt")); },
       "unichar2indexmap", 0x10,
       "Could not open file: alphabet.txt. Config file not opened sucessfully."},
  };
  for (const Case& c : cases) {
    TempDir dir;
    testutil::WriteDataSet(dir, testutil::DataSet{{{"sbkd", 1}}, {}, {}});
    c.damage(dir);
    ScopedCwd cwd(dir.path());
    SpellChecker engine;
    try {
      engine.Initialize();
      ADD_FAILURE() << "no exception: " << c.what;
    } catch (IOException& ex) {
      EXPECT_EQ(ex.GetFile(), c.file) << c.what;
      EXPECT_EQ(ex.GetCode(), c.code) << c.what;
      EXPECT_EQ(ex.GetMessage(), c.message) << c.what;
    }
  }
}

TEST(InitializeTest, UnrecognisedInitializeValueBuildsAndLoadsNothing) {
  TempDir dir;
  testutil::WriteDataSet(dir, testutil::DataSet{{{"sbkd", 1}}, {}, {}, "Yes"});
  testutil::WriteBytes(dir.File("bigram.pl"), {0xFF, 0xFE});
  testutil::WriteBytes(dir.File("unigram.pl"), {0xFF, 0xFE});
  std::filesystem::remove(dir.File("words.txt"));  // never read
  ScopedCwd cwd(dir.path());
  SpellChecker engine;
  ASSERT_TRUE(engine.Initialize());
  std::vector<std::u16string> suggestions;
  EXPECT_TRUE(engine.SpellCheck(testutil::Ur("sbkd"), suggestions));  // empty dictionary
  EXPECT_TRUE(suggestions.empty());
  EXPECT_FALSE(std::filesystem::exists("hash.bin"));
}

TEST(InitializeTest, SecondInitializeStartsOver) {
  TempDir dir;
  testutil::WriteDataSet(dir, testutil::DataSet{{{"sbkd", 1}, {"sbkdm", 2}}, {}, {}});
  ScopedCwd cwd(dir.path());
  SpellChecker engine;
  ASSERT_TRUE(engine.Initialize());  // builds
  ASSERT_TRUE(engine.Initialize());  // loads, with the alphabet numbered afresh
  std::vector<std::u16string> suggestions;
  EXPECT_FALSE(engine.SpellCheck(testutil::Ur("sbkd"), suggestions));
  EXPECT_TRUE(engine.SpellCheck(testutil::Ur("sbkdr"), suggestions));
  ASSERT_EQ(suggestions.size(), 2u);
}

bool AsksForBuild(const TempDir& dir) {
  const testutil::Bytes config = testutil::ReadBytes(dir.File("config.ini"));
  return std::string(config.begin(), config.end()).rfind("initialize = YES", 0) == 0;
}

// Names in dir other than those given: what a build left behind.
std::vector<std::string> LeftBehind(const TempDir& dir, const std::vector<std::string>& expected) {
  std::vector<std::string> names = testutil::NamesIn(dir.path());
  std::erase_if(names, [&](const std::string& name) {
    return std::find(expected.begin(), expected.end(), name) != expected.end();
  });
  return names;
}

const std::vector<std::string> kSourceFiles = {"alphabet.txt", "words.txt", "soundex.txt",
                                               "shapex.txt", "config.ini"};

// A word list that builds no dictionary fails the initialisation and leaves the data set
// asking for a build: saving the empty table and marking it built would make every later start
// load it, whatever the word list says by then.
TEST(InitializeTest, AWordListThatBuildsNothingFailsAndStaysUnbuilt) {
  // The count is read from the low bytes of its units, so the entry's first letter must not
  // read as a digit (U+0630 to U+0639 would).
  const std::u16string entry = testutil::Ur("kbsd") + u"\t5\r\n";
  const struct {
    const char* what;
    std::u16string list;
  } cases[] = {
      {"count 0", u"0\r\n" + entry + entry},
      {"count 1", u"1\r\n" + entry},
      {"count 2", u"2\r\n" + entry},
      {"count without digits", u"abc\r\n" + entry + entry},
      {"no count line", entry + entry + entry},
  };
  for (const auto& c : cases) {
    TempDir dir;
    testutil::WriteDataSet(dir, testutil::DataSet{{{"sbkd", 1}}, {}, {}});
    testutil::WriteBytes(dir.File("words.txt"), testutil::Utf16Le(c.list));
    ScopedCwd cwd(dir.path());
    SpellChecker engine;
    EXPECT_FALSE(engine.Initialize()) << c.what;
    EXPECT_TRUE(AsksForBuild(dir)) << c.what;
    EXPECT_EQ(LeftBehind(dir, kSourceFiles), std::vector<std::string>{}) << c.what;
  }
}

// Five lookalikes of sbkd (one letter changed), so that every check of sbkdx has suggestions.
testutil::DataSet FiveWords() {
  return testutil::DataSet{
      {{"sbkd", 1}, {"sbkn", 2}, {"sbkm", 3}, {"sbkl", 4}, {"sbkr", 5}}, {}, {}};
}

#ifndef _WIN32
// Files cut short by a full disk (here, a file size limit) are an error, never a success that
// every later start would load half of; config.ini keeps asking for a build, no temporary file
// stays, and a file that was written whole before the failure is harmless.
TEST(InitializeTest, DerivedFilesNotWrittenWholeAreAnError) {
  std::vector<std::string> derived = {"hash.bin", "bigram.idx", "bigram.pl", "unigram.idx",
                                      "unigram.pl"};
  std::uintmax_t hashBytes = 0;
  std::uintmax_t indexBytes = 0;
  {
    TempDir dir;
    testutil::WriteDataSet(dir, FiveWords());
    ScopedCwd cwd(dir.path());
    SpellChecker engine;
    ASSERT_TRUE(engine.Initialize());
    hashBytes = std::filesystem::file_size("hash.bin");
    indexBytes = std::filesystem::file_size("bigram.idx");
  }
  ASSERT_LT(hashBytes, indexBytes);  // the bigram index, the second file written, is the larger
  const struct {
    std::uintmax_t limit;
    std::string file;
  } cases[] = {{hashBytes - 1, "hash.bin"}, {indexBytes - 1, "bigram.idx"}};
  for (const auto& c : cases) {
    TempDir dir;
    testutil::WriteDataSet(dir, FiveWords());
    ScopedCwd cwd(dir.path());
    SpellChecker engine;
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit limited = before;
    limited.rlim_cur = static_cast<rlim_t>(c.limit);
    auto* const previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    try {
      engine.Initialize();
      ADD_FAILURE() << "built under a limit of " << c.limit << " bytes";
    } catch (const IOException& ex) {
      EXPECT_EQ(ex.GetCode(), 0x10);
      EXPECT_EQ(ex.GetMessage(), "Could not write file: " + c.file + ".");
    }
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);
    EXPECT_TRUE(AsksForBuild(dir)) << c.file;
    std::vector<std::string> expected = kSourceFiles;
    if (c.file != "hash.bin") expected.push_back("hash.bin");
    EXPECT_EQ(LeftBehind(dir, expected), std::vector<std::string>{}) << c.file;

    SpellChecker again;  // with room on the disk, the next start builds
    ASSERT_TRUE(again.Initialize());
    EXPECT_FALSE(AsksForBuild(dir));
  }
}

// A config.ini that cannot be rewritten would leave the data set asking for a build at every
// start: an error, not a success. (Its temporary file is named after the file a link leads to,
// and a name that long cannot be made.)
TEST(InitializeTest, AConfigThatCannotBeRewrittenIsAnError) {
  TempDir dir;
  testutil::WriteDataSet(dir, FiveWords());
  const std::string longName(240, 'c');
  std::filesystem::rename(dir.File("config.ini"), dir.File(longName));
  std::filesystem::create_symlink(longName, dir.File("config.ini"));
  ScopedCwd cwd(dir.path());
  SpellChecker engine;
  try {
    engine.Initialize();
    ADD_FAILURE() << "config.ini was not rewritten, and the build said nothing";
  } catch (const IOException& ex) {
    EXPECT_EQ(ex.GetCode(), 0x10);
    EXPECT_EQ(ex.GetMessage(), "Could not write file: config.ini.");
  }
  EXPECT_TRUE(AsksForBuild(dir));
}
#endif

// An engine keeps reading the files it opened while another one builds the data set again in
// the same folder (a changed word list, config.ini set back to YES): the new files take the old
// ones' place instead of being written into them under the running engine's reads. Windows
// does not replace a file that is open for reading: there the build fails instead, and the
// running engine is just as safe.
TEST(InitializeTest, ARebuildLeavesARunningEngineItsFiles) {
  TempDir dir;
  testutil::WriteDataSet(dir, FiveWords());
  ScopedCwd cwd(dir.path());
  SpellChecker running;
  ASSERT_TRUE(running.Initialize());
  const std::vector<std::u16string> misspelt = {testutil::Ur("sbkdx"), testutil::Ur("sbk"),
                                                testutil::Ur("bkd"), testutil::Ur("sbkdmn")};
  auto answers = [&](SpellChecker& engine) {
    std::vector<std::vector<std::u16string>> all;
    for (const std::u16string& word : misspelt) {
      std::vector<std::u16string> suggestions;
      engine.SpellCheck(word, suggestions);
      all.push_back(suggestions);
    }
    return all;
  };
  const auto before = answers(running);
  ASSERT_FALSE(before[0].empty());

  testutil::WriteDataSet(
      dir,
      testutil::DataSet{
          {{"tjcrz", 1}, {"tjcrw", 2}, {"ddddd", 3}, {"mmmmm", 4}, {"nnnnnnn", 5}, {"sbkd", 6}},
          {},
          {}});
  SpellChecker rebuilding;
#ifdef _WIN32
  EXPECT_THROW(rebuilding.Initialize(), IOException);
#else
  ASSERT_TRUE(rebuilding.Initialize());
#endif
  EXPECT_EQ(answers(running), before);
}

// Words that differ only in what the alphabet leaves out (a vowel mark) are one word once read:
// such a word is suggested once, not once for each spelling in the list.
TEST(SpellCheckTest, AWordListedInTwoSpellingsIsSuggestedOnce) {
  TempDir dir;
  testutil::WriteDataSet(dir, testutil::DataSet{{{"sbkd", 1}}, {}, {}});
  std::u16string marked = testutil::Ur("sbkd");
  marked.insert(1, u"\u064E");  // zabar
  const std::u16string list = u"5\r\n" + testutil::Ur("ggggggggg") + u"\t1\r\n" +
                              testutil::Ur("sbkd") + u"\t9\r\n" + marked + u"\t8\r\n" +
                              testutil::Ur("sbkdn") + u"\t7\r\n" + testutil::Ur("aaaaaaaa") +
                              u"\t1\r\n";
  testutil::WriteBytes(dir.File("words.txt"), testutil::Utf16Le(list));
  ScopedCwd cwd(dir.path());
  SpellChecker engine;
  ASSERT_TRUE(engine.Initialize());
  std::vector<std::u16string> suggestions;
  ASSERT_TRUE(engine.SpellCheck(testutil::Ur("sbkdm"), suggestions));
  EXPECT_EQ(suggestions,
            (std::vector<std::u16string>{testutil::Ur("sbkd"), testutil::Ur("sbkdn")}));
}

}  // namespace
