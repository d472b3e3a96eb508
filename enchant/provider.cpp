// The Enchant-2 provider "urduspell": serves the language tags ur, ur_PK and ur_IN with the
// library and the default Urdu data set.
//
// Enchant loads this module from its provider folder and calls init_enchant_provider. Each
// dictionary Enchant requests gets a Checker of its own (one library handle). Enchant itself keeps
// the session word list and the personal and exclude word lists (<tag>.dic and <tag>.exc in its
// user configuration folder) and consults them before asking the provider, comparing words
// exactly. The dictionary follows the words added too (add_to_session, add_to_personal,
// add_to_exclude, and the personal word list's file, which it only reads), so that they are
// accepted however they are vocalised or stretched, as by the command-line tool.
//
// The data set is looked for, first one with a config.ini wins:
//   1. $XDG_DATA_HOME/urduspell/ur (~/.local/share/urduspell/ur): the user's own, as for the
//      command-line tool, so both check alike;
//   2. the installed one, found from where this module is (share/urduspell/ur of the same
//      prefix, wherever the tree was installed or moved to);
//   3. the installed one at the prefix configured at build time.
#include <dlfcn.h>
#include <enchant-provider.h>
#include <glib.h>
#include <urduspell/trelvaexception.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "checker.h"
#include "host/paths.h"
#include "host/text.h"

namespace urduspell::enchant {
namespace fs = std::filesystem;
namespace {

constexpr char kProviderName[] = "urduspell";
constexpr char kProviderDescription[] = "urduspell Urdu spell checker";
constexpr char kDataSetName[] = "ur";
// Urdu as written in Pakistan and in India; the same data set serves both.
constexpr std::array<const char*, 3> kTags = {"ur", "ur_PK", "ur_IN"};
bool IsServedTag(const char* tag) {
  if (tag == nullptr) return false;
  for (const char* served : kTags) {
    if (std::strcmp(tag, served) == 0) return true;
  }
  return false;
}

bool HasConfig(const fs::path& dir) {
  std::error_code ec;
  return !dir.empty() && fs::is_regular_file(dir / "config.ini", ec);
}

// The folder this module was loaded from, with symbolic links resolved (a distribution may link
// the module into Enchant's folder from elsewhere).
fs::path ModuleFolder() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&ModuleFolder), &info) == 0 || info.dli_fname == nullptr) {
    return {};
  }
  std::error_code ec;
  fs::path module = fs::canonical(info.dli_fname, ec);
  return ec ? fs::path() : module.parent_path();
}

std::optional<fs::path> FindDataSet() {
  std::vector<fs::path> candidates;
  try {
    candidates.push_back(host::UserDataDir() / kDataSetName);
  } catch (const std::exception&) {
    // No home folder: only the installed data set can serve.
  }
  if (fs::path folder = ModuleFolder(); !folder.empty()) {
    candidates.push_back((folder / URDUSPELL_MODULE_TO_DATASET).lexically_normal());
  }
  candidates.emplace_back(URDUSPELL_INSTALL_FULL_DATASET_DIR);
  for (const auto& dir : candidates) {
    if (HasConfig(dir)) return dir;
  }
  return std::nullopt;
}

// Enchant's personal word list for `tag`, as Enchant names it: <tag>.dic in its user
// configuration folder ($ENCHANT_CONFIG_DIR, or enchant in the user's configuration folder).
fs::path PersonalWordList(const char* tag) {
  char* folder = enchant_get_user_config_dir();
  if (folder == nullptr) return {};
  fs::path file = fs::path(folder) / (std::string(tag) + ".dic");
  g_free(folder);
  return file;
}

std::string Describe(const std::exception& e) { return e.what(); }
std::string Describe(const TRELVAException& e) { return e.GetFormattedMessage(); }

// Runs `body`, turning any exception into `onError(message)`: nothing may unwind into Enchant.
template <typename Body, typename OnError>
auto Guarded(Body body, OnError onError) -> decltype(body()) {
  try {
    return body();
  } catch (const TRELVAException& e) {
    return onError(Describe(e));
  } catch (const std::exception& e) {
    return onError(Describe(e));
  } catch (...) {
    return onError(std::string("unknown failure"));
  }
}

// A message Enchant accepts (it must be valid UTF-8).
std::string Utf8Message(const std::string& text) {
  return g_utf8_validate(text.c_str(), -1, nullptr) ? "urduspell: " + text
                                                    : std::string("urduspell: failure");
}

Checker* CheckerOf(EnchantDict* dict) { return static_cast<Checker*>(dict->user_data); }

// --- dictionary --------------------------------------------------------------------------------

int DictCheck(EnchantDict* me, const char* const word, size_t len) {
  return Guarded([&] { return CheckerOf(me)->Check(std::string_view(word, len)) ? 0 : 1; },
                 [&](const std::string& message) {
                   enchant_dict_set_error(me, Utf8Message(message).c_str());
                   return -1;
                 });
}

char** DictSuggest(EnchantDict* me, const char* const word, size_t len, size_t* out_n_suggs) {
  *out_n_suggs = 0;
  return Guarded(
      [&]() -> char** {
        const auto suggestions = CheckerOf(me)->Suggest(std::string_view(word, len));
        if (suggestions.empty()) return nullptr;
        // Enchant frees the list with g_strfreev.
        char** list = g_new0(char*, suggestions.size() + 1);
        for (std::size_t i = 0; i < suggestions.size(); ++i) {
          list[i] = g_strdup(suggestions[i].c_str());
        }
        *out_n_suggs = suggestions.size();
        return list;
      },
      [&](const std::string& message) -> char** {
        enchant_dict_set_error(me, Utf8Message(message).c_str());
        return nullptr;
      });
}

// Enchant reports the words the user adds and removes after it has recorded them itself.
template <void (Checker::*change)(std::string_view)>
void DictChangeWords(EnchantDict* me, const char* const word, size_t len) {
  Guarded([&] { (CheckerOf(me)->*change)(std::string_view(word, len)); },
          [&](const std::string& message) {
            enchant_dict_set_error(me, Utf8Message(message).c_str());
          });
}

const char* DictExtraWordCharacters(EnchantDict*) {
  static const std::string characters = [] {
    std::string utf8;
    for (const char32_t c : host::kInnerWordCharacters) {
      std::array<char, 6> buffer{};
      utf8.append(buffer.data(), g_unichar_to_utf8(c, buffer.data()));
    }
    return utf8;
  }();
  return characters.c_str();
}

// Enchant's own notion of a word character (letters, marks, digits, inner hyphens and
// apostrophes), plus the inner word characters inside a word (not at its start or end, where
// they belong to no word). `n`: 0 at the start of a word, 1 inside it, 2 at its end.
int DictIsWordCharacter(EnchantDict*, uint32_t uc, size_t n) {
  if (std::find(host::kInnerWordCharacters.begin(), host::kInnerWordCharacters.end(), uc) !=
      host::kInnerWordCharacters.end()) {
    return n == 1;
  }
  if (uc == '\'' || uc == 0x2019) return n < 2;
  switch (g_unichar_type(static_cast<gunichar>(uc))) {
    case G_UNICODE_MODIFIER_LETTER:
    case G_UNICODE_LOWERCASE_LETTER:
    case G_UNICODE_TITLECASE_LETTER:
    case G_UNICODE_UPPERCASE_LETTER:
    case G_UNICODE_OTHER_LETTER:
    case G_UNICODE_SPACING_MARK:
    case G_UNICODE_ENCLOSING_MARK:
    case G_UNICODE_NON_SPACING_MARK:
    case G_UNICODE_DECIMAL_NUMBER:
    case G_UNICODE_LETTER_NUMBER:
    case G_UNICODE_OTHER_NUMBER:
    case G_UNICODE_CONNECT_PUNCTUATION:
      return 1;
    case G_UNICODE_DASH_PUNCTUATION:
      return n == 1;  // hyphens only inside a word
    default:
      return 0;
  }
}

// --- provider ------------------------------------------------------------------------------------

EnchantDict* ProviderRequestDict(EnchantProvider* me, const char* const tag) {
  if (!IsServedTag(tag)) return nullptr;
  return Guarded(
      [&]() -> EnchantDict* {
        const auto dataDir = FindDataSet();
        if (!dataDir) {
          enchant_provider_set_error(me, "urduspell: the default Urdu data set is not installed");
          return nullptr;
        }
        auto* checker = new Checker(*dataDir, PersonalWordList(tag));
        EnchantDict* dict = g_new0(EnchantDict, 1);
        dict->user_data = checker;
        dict->check = DictCheck;
        dict->suggest = DictSuggest;
        dict->add_to_session = DictChangeWords<&Checker::AddToSession>;
        dict->add_to_personal = DictChangeWords<&Checker::AddToPersonal>;
        dict->add_to_exclude = DictChangeWords<&Checker::RemoveFromPersonal>;
        dict->get_extra_word_characters = DictExtraWordCharacters;
        dict->is_word_character = DictIsWordCharacter;
        return dict;
      },
      [&](const std::string& message) -> EnchantDict* {
        enchant_provider_set_error(me, Utf8Message(message).c_str());
        return nullptr;
      });
}

void ProviderDisposeDict(EnchantProvider*, EnchantDict* dict) {
  delete CheckerOf(dict);
  g_free(dict);
}

int ProviderDictionaryExists(EnchantProvider*, const char* const tag) {
  return IsServedTag(tag) && FindDataSet().has_value();
}

char** ProviderListDicts(EnchantProvider*, size_t* out_n_dicts) {
  *out_n_dicts = 0;
  if (!FindDataSet()) return nullptr;
  char** list = g_new0(char*, kTags.size() + 1);
  for (std::size_t i = 0; i < kTags.size(); ++i) list[i] = g_strdup(kTags[i]);
  *out_n_dicts = kTags.size();
  return list;
}

const char* ProviderIdentify(EnchantProvider*) { return kProviderName; }

const char* ProviderDescribe(EnchantProvider*) { return kProviderDescription; }

void ProviderDispose(EnchantProvider* me) { g_free(me); }

}  // namespace
}  // namespace urduspell::enchant

extern "C" __attribute__((visibility("default"))) EnchantProvider* init_enchant_provider();

extern "C" EnchantProvider* init_enchant_provider() {
  using namespace urduspell::enchant;
  EnchantProvider* provider = g_new0(EnchantProvider, 1);
  provider->dispose = ProviderDispose;
  provider->request_dict = ProviderRequestDict;
  provider->dispose_dict = ProviderDisposeDict;
  provider->dictionary_exists = ProviderDictionaryExists;
  provider->identify = ProviderIdentify;
  provider->describe = ProviderDescribe;
  provider->list_dicts = ProviderListDicts;
  return provider;
}
