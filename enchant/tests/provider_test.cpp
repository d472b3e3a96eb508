// The provider as applications meet it: through Enchant's own library. Enchant loads the module
// built here (the redirect, linked into this test, sends Enchant's provider folder to a folder
// holding only this module), which serves the shipped default data set as the user's own; the
// derived files go to a temporary cache folder and Enchant's configuration folder (the personal
// word lists) is a temporary one.
#include <enchant.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "testhome.h"

namespace {
namespace fs = std::filesystem;

using urduspell::enchant::SourceDataSet;

class ProviderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(SourceDataSet() / "config.ini")) GTEST_SKIP() << "no data/ur";
    ASSERT_FALSE(home_.path().empty());
    const fs::path& home = home_.path();
    fs::create_directories(home / "modules");
    fs::create_symlink(URDUSPELL_ENCHANT_MODULE, home / "modules" / "enchant_urduspell.so");
    fs::create_directories(home / "data" / "urduspell");
    fs::create_directory_symlink(fs::absolute(SourceDataSet()), home / "data" / "urduspell" / "ur");
    home_.SetEnv("URDUSPELL_ENCHANT_SYSTEM_DIR", URDUSPELL_ENCHANT_SYSTEM_DIR);
    home_.SetEnv("URDUSPELL_ENCHANT_TEST_DIR", home / "modules");
    home_.SetEnv("XDG_DATA_HOME", home / "data");
    home_.SetEnv("XDG_CACHE_HOME", home / "cache");
    home_.SetEnv("ENCHANT_CONFIG_DIR", Config());
  }

  // The applications' sessions end before the environment is restored and the folder removed.
  void TearDown() override { CloseAll(); }

  // Enchant's configuration folder, where it keeps the personal word lists.
  fs::path Config() const { return home_.path() / "config"; }

  // A dictionary of a new broker, as a new application would open it; provided by urduspell.
  EnchantDict* Open(const char* tag = "ur") {
    EnchantBroker* broker = enchant_broker_init();
    brokers_.push_back(broker);
    EnchantDict* dict = enchant_broker_request_dict(broker, tag);
    if (dict == nullptr) {
      ADD_FAILURE() << "no dictionary " << tag;
      return nullptr;
    }
    dicts_.emplace_back(broker, dict);
    std::string provider;
    enchant_dict_describe(
        dict,
        [](const char*, const char* name, const char*, const char*, void* data) {
          *static_cast<std::string*>(data) = name;
        },
        &provider);
    EXPECT_EQ(provider, "urduspell");
    return dict;
  }

  // Ends every application session opened so far.
  void CloseAll() {
    for (const auto& [broker, dict] : dicts_) enchant_broker_free_dict(broker, dict);
    for (EnchantBroker* broker : brokers_) enchant_broker_free(broker);
    dicts_.clear();
    brokers_.clear();
  }

  static bool Correct(EnchantDict* dict, const std::string& word) {
    const int answer = enchant_dict_check(dict, word.c_str(), static_cast<ssize_t>(word.size()));
    EXPECT_NE(answer, -1) << enchant_dict_get_error(dict);
    return answer == 0;
  }

  static void Write(const fs::path& file, const std::string& bytes, std::ios::openmode mode = {}) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | mode) << bytes;
  }

  static std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  struct Spelling {
    const char* word;
    bool correct;
  };
  static void ExpectVerdicts(EnchantDict* dict, const std::vector<Spelling>& spellings) {
    for (const auto& s : spellings) EXPECT_EQ(Correct(dict, s.word), s.correct) << s.word;
  }

  urduspell::enchant::TestHome home_;
  std::vector<EnchantBroker*> brokers_;
  std::vector<std::pair<EnchantBroker*, EnchantDict*>> dicts_;
};

TEST_F(ProviderTest, WordsAreNotCutAtTheInvisibleCharactersWrittenInsideThem) {
  // Applications cut text into words with Enchant's word characters. Cut at a character the
  // library reads past, a misspelling would pass as two words (کتا and پ for کتا<LRM>پ).
  struct Case {
    char32_t character;
    const char* utf8;
    bool insideWords;
  };
  const std::vector<Case> cases = {
      {0x200C, "\u200C", true},   // zero-width non-joiner
      {0x200D, "\u200D", true},   // zero-width joiner
      {0x2060, "\u2060", true},   // word joiner
      {0x200E, "\u200E", true},   // left-to-right mark
      {0x200F, "\u200F", true},   // right-to-left mark
      {0xFEFF, "\uFEFF", true},   // zero-width no-break space
      {0x200B, "\u200B", false},  // zero-width space: a break between words
      {0x0020, " ", false},
  };
  EnchantDict* dict = Open();
  ASSERT_NE(dict, nullptr);
  const std::string extra = enchant_dict_get_extra_word_characters(dict);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "U+" << std::hex << static_cast<unsigned>(c.character));
    EXPECT_EQ(enchant_dict_is_word_character(dict, c.character, 1) != 0, c.insideWords);
    EXPECT_EQ(extra.find(c.utf8) != std::string::npos, c.insideWords);
    // At a word's start or end they belong to no word.
    EXPECT_EQ(enchant_dict_is_word_character(dict, c.character, 0), 0);
    EXPECT_EQ(enchant_dict_is_word_character(dict, c.character, 2), 0);
    if (!c.insideWords) continue;
    // The word with the character inside is the word without it: کتاپ is misspelled, کتاب not.
    EXPECT_FALSE(Correct(dict, std::string("\u06A9\u062A\u0627") + c.utf8 + "\u067E"));
    EXPECT_TRUE(Correct(dict, std::string("\u06A9\u062A\u0627") + c.utf8 + "\u0628"));
  }
}

// The words added in earlier sessions, in Enchant's personal word list: the words on its lines,
// read as Enchant reads them, are accepted however they are vocalised or stretched (as the
// command-line tool accepts its personal dictionary's words); other lines give no words.
TEST_F(ProviderTest, PersonalWordListWordsAreAcceptedInEverySpelling) {
  Write(Config() / "ur.dic",
        "\xEF\xBB\xBF\u06A9\u062A\u0627\u067E\r\n"  // a byte-order mark, کتاپ, a CR LF
        "#\u067E\u0627\u06A9\u0633\u062A\u0646\n"   // #پاکستن: a comment
        "\u06AF\u06BE\u0631\u0631 \t\n"             // گھرر and blanks
        "\xD8\n"                                    // not UTF-8
        " \u0633\u0691\u06A9\u06A9\n"               // a blank, then سڑکک
        "\u0645\u06A9\u0627\u0646\u0646");          // مکانن without a line end
  Write(Config() / "ur_PK.dic", "\u0628\u0644\u0627\u0627\n");  // بلاا, for ur_PK only
  EnchantDict* dict = Open("ur");
  ASSERT_NE(dict, nullptr);
  ExpectVerdicts(dict, {
                           {"\u06A9\u062A\u0627\u067E", true},        // کتاپ
                           {"\u06A9\u0650\u062A\u0627\u067E", true},  // کِتاپ: a zer
                           {"\u06A9\u062A\u0640\u0640\u0640\u0627\u067E", true},  // kashidas
                           {"\u06A9\u062A\u0627\u200C\u067E", true},              // a ZWNJ inside
                           {"#\u067E\u0627\u06A9\u0633\u062A\u0646", false},      // no word
                           {"\u06AF\u06BE\u0640\u0631\u0631", true},              // گھـرر
                           {"\u0633\u0691\u06A9\u06A9", false},                   // سڑکک
                           {"\u0633\u0691\u0640\u06A9\u06A9", false},
                           {"\u0645\u06A9\u0627\u0646\u0646", true},        // مکانن
                           {"\u0645\u064E\u06A9\u0627\u0646\u0646", true},  // مَکانن
                           {"\u0628\u0644\u0627\u0627", false},             // بلاا
                           {"\u0628\u0644\u0640\u0627\u0627", false},
                       });
  // Each tag has its own list; ur-PK is the tag ur_PK.
  dict = Open("ur-PK");
  ASSERT_NE(dict, nullptr);
  ExpectVerdicts(dict, {
                           {"\u0628\u0644\u0640\u0627\u0627", true},   // بلـاا
                           {"\u06A9\u0650\u062A\u0627\u067E", false},  // کِتاپ
                       });
}

// The words the user adds and removes while the dictionary is open, through Enchant or in the
// personal word list's file; Enchant's files hold only what Enchant writes there.
TEST_F(ProviderTest, WordsAddedAndRemovedAreFollowed) {
  const std::string personal = "\u06A9\u062A\u0627\u067E";         // کتاپ
  const std::string vocalised = "\u06A9\u0650\u062A\u0627\u067E";  // کِتاپ
  const std::string stretched = "\u06A9\u062A\u0640\u0640\u0640\u0627\u067E";
  const std::string session = "\u067E\u0627\u06A9\u0633\u062A\u0646";  // پاکستن
  const std::string sessionVocalised = "\u067E\u0627\u06A9\u0650\u0633\u062A\u0646";
  // 21 letters: longer than the library reads, so only the user's word list can pass it.
  const std::string longWord =
      "\u06A9\u062A\u0627\u0628\u06A9\u062A\u0627\u0628\u06A9\u062A\u0627\u0628\u06A9"
      "\u062A\u0627\u0628\u06A9\u062A\u0627\u0628\u06A9";
  const std::string longVocalised = "\u06A9\u064E" + longWord.substr(2);

  EnchantDict* dict = Open();
  ASSERT_NE(dict, nullptr);
  // Each right after the last answer for the word in the spelling checked.
  ExpectVerdicts(dict, {{vocalised.c_str(), false}});
  enchant_dict_add(dict, personal.c_str(), -1);
  enchant_dict_add(dict, longWord.c_str(), -1);
  ExpectVerdicts(dict, {{vocalised.c_str(), true}, {stretched.c_str(), true}});
  ExpectVerdicts(dict, {{longVocalised.c_str(), true}, {sessionVocalised.c_str(), false}});
  enchant_dict_add_to_session(dict, session.c_str(), -1);
  ExpectVerdicts(dict, {{sessionVocalised.c_str(), true}});
  EXPECT_EQ(Read(Config() / "ur.dic"), personal + "\n" + longWord + "\n");

  // Removing one spelling excludes that spelling; the word added stays in the others.
  enchant_dict_remove(dict, vocalised.c_str(), -1);
  ExpectVerdicts(dict, {{vocalised.c_str(), false}, {stretched.c_str(), true}});
  // Removing the word itself removes it in every spelling.
  enchant_dict_remove(dict, personal.c_str(), -1);
  ExpectVerdicts(dict, {{personal.c_str(), false}, {stretched.c_str(), false}});

  // Another program adds a word to the file while the dictionary is open.
  Write(Config() / "ur.dic", "\u06AF\u06BE\u0631\u0631\n", std::ios::app);  // گھرر
  ExpectVerdicts(dict, {{"\u06AF\u06BE\u0640\u0631\u0631", true}});

  // A new session: the personal words stay, the session's are gone.
  CloseAll();
  dict = Open();
  ASSERT_NE(dict, nullptr);
  ExpectVerdicts(dict, {
                           {longVocalised.c_str(), true},
                           {sessionVocalised.c_str(), false},
                           {stretched.c_str(), false},
                           {"\u06AF\u06BE\u0640\u0631\u0631", true},
                       });
}

}  // namespace
