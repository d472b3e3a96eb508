// The Enchant dictionary's checker over the shipped default data set, with the per-user working
// folder in a temporary cache folder.
#include "checker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "testhome.h"

namespace urduspell::enchant {
namespace {
namespace fs = std::filesystem;

// A private cache folder (XDG_CACHE_HOME) for the working folders, removed afterwards.
class CheckerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(SourceDataSet() / "config.ini")) GTEST_SKIP() << "no data/ur";
    ASSERT_FALSE(home_.path().empty());
    home_.SetEnv("XDG_CACHE_HOME", home_.path() / "cache");
    fs::create_directories(home_.path() / "elsewhere");
    start_ = fs::current_path();
    fs::current_path(home_.path() / "elsewhere");
  }
  void TearDown() override {
    if (!start_.empty()) fs::current_path(start_);
  }

  Checker& Shipped() {
    if (!shipped_) shipped_ = std::make_unique<Checker>(SourceDataSet());
    return *shipped_;
  }

  TestHome home_;
  fs::path start_;
  std::unique_ptr<Checker> shipped_;
};

TEST_F(CheckerTest, LeavesTheCurrentDirectoryAndTheDataFolderAlone) {
  const auto listing = [] {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(SourceDataSet())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  };
  const auto before = listing();
  Shipped();
  EXPECT_EQ(fs::current_path(), home_.path() / "elsewhere");
  EXPECT_TRUE(fs::is_empty(home_.path() / "elsewhere"));
  EXPECT_EQ(listing(), before);
  // The derived files went to the working folder in the cache.
  bool built = false;
  for (const auto& entry : fs::recursive_directory_iterator(home_.path() / "cache")) {
    built = built || entry.path().filename() == "dictionary.hash";
  }
  EXPECT_TRUE(built);

  // A second dictionary finds the folder built and still returns to the current directory.
  Checker second(SourceDataSet());
  EXPECT_EQ(fs::current_path(), home_.path() / "elsewhere");
  EXPECT_TRUE(second.Check("\u06A9\u062A\u0627\u0628"));
}

TEST_F(CheckerTest, AnswersInUtf8) {
  struct Case {
    const char* word;
    bool correct;
    const char* firstSuggestion;  // nullptr: no suggestion expected
  };
  std::string longRun;
  for (int i = 0; i < 2000; ++i) longRun += "\u0622\u06CC";  // آی, 4,000 letters
  const std::vector<Case> cases = {
      {"\u06A9\u062A\u0627\u0628", true, nullptr},                      // کتاب
      {"\u06A9\u062A\u0627\u067E", false, "\u06A9\u062A\u0627\u0628"},  // کتاپ -> کتاب
      {"\u067E\u0627\u06A9\u0633\u062A\u0646", false,                   // پاکستن
       "\u067E\u0627\u06A9\u0633\u062A\u0627\u0646"},                   //   -> پاکستان
      // کاخصوصی: two words run together -> the two words apart, "کا خصوصی"
      {"\u06A9\u0627\u062E\u0635\u0648\u0635\u06CC", false,
       "\u06A9\u0627 \u062E\u0635\u0648\u0635\u06CC"},
      // بے‌چین: a ZWNJ where the two words meet -> the two words apart, "بے چین"
      {"\u0628\u06D2\u200C\u0686\u06CC\u0646", false, "\u0628\u06D2 \u0686\u06CC\u0646"},
      {"\u06A9\u064E\u062A\u0627\u0628", true, nullptr},  // with a zabar: marks are not letters
      {"\u06A9\u062A\u0627\u200C\u0628", true, nullptr},  // with a ZWNJ inside
      // A number written against the word stays around its corrections: ۱۲۳کتاپ -> ۱۲۳کتاب.
      {"\u06F1\u06F2\u06F3\u06A9\u062A\u0627\u067E", false,
       "\u06F1\u06F2\u06F3\u06A9\u062A\u0627\u0628"},
      {"\u06A9\u062A\u0627\u0628.\u0627\u0631\u062F\u0648", true, nullptr},  // کتاب.اردو
      {"hello", true, nullptr},  // no Urdu letters: nothing to correct
      {"2024", true, nullptr},
      {"\u0628", true, nullptr},  // one letter: nothing to correct
      // 21 letters: longer than any dictionary word, and more than the library looks at.
      {"\u06A9\u062A\u0627\u0628\u06A9\u062A\u0627\u0628\u06A9\u062A\u0627\u0628\u06A9\u062A"
       "\u0627\u0628\u06A9\u062A\u0627\u0628\u06A9",
       false, nullptr},
      {"\xD8", false, nullptr},  // malformed UTF-8
      // A pasted run of text without spaces: the same answer, and not worked over letter by
      // letter (the suggestion policy's readings take time in the square of a word's length).
      {longRun.c_str(), false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    // Suggest first, then check: the one-word memory must not change the answers.
    const auto suggestions = Shipped().Suggest(c.word);
    EXPECT_EQ(Shipped().Check(c.word), c.correct);
    EXPECT_EQ(Shipped().Suggest(c.word), suggestions);
    if (c.firstSuggestion == nullptr) {
      EXPECT_TRUE(suggestions.empty());
    } else {
      ASSERT_FALSE(suggestions.empty());
      EXPECT_EQ(suggestions.front(), c.firstSuggestion);
      EXPECT_LE(suggestions.size(), 10u);
    }
  }
}

TEST_F(CheckerTest, FailedInitialisationReturnsToTheCurrentDirectory) {
  // A data set whose word list promises more entries than it holds: the library refuses it while
  // building, inside the working folder.
  const fs::path data = home_.path() / "broken";
  fs::create_directories(data);
  for (const char* name : {"alphabet.txt", "soundex.txt", "shapex.txt"}) {
    fs::copy_file(SourceDataSet() / name, data / name);
  }
  std::ofstream(data / "wordlist.txt", std::ios::binary) << std::string(
      "\xFF\xFE"
      "9\0\r\0\n\0",
      8);
  std::ofstream(data / "config.ini", std::ios::binary)
      << "initialize = YES\r\nwordListFilePath = wordlist.txt\r\n"
         "hashTableFilePath = dictionary.hash\r\nbigramMatrixFilePath = bigram.index\r\n"
         "bigramPLFilePath = bigram.lists\r\nunigramListsFilePath = unigram.index\r\n"
         "unigramPLFilePath = unigram.lists\r\nurduAlphabetFilePath = alphabet.txt\r\n"
         "soundexFilePath = soundex.txt\r\nshapexFilePath = shapex.txt\r\n";
  bool failed = false;
  try {
    Checker checker(data);
  } catch (...) {
    failed = true;
  }
  EXPECT_TRUE(failed);
  EXPECT_EQ(fs::current_path(), home_.path() / "elsewhere");
}

}  // namespace
}  // namespace urduspell::enchant
