// What the Enchant tests share: the shipped default data set in the source tree, and a home of the
// test's own: a fresh temporary folder, removed after the test, and environment variables set for
// the test and restored after it.
#ifndef URDUSPELL_ENCHANT_TESTS_TESTHOME_H_
#define URDUSPELL_ENCHANT_TESTS_TESTHOME_H_

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace urduspell::enchant {

inline std::filesystem::path SourceDataSet() {
  const char* source = std::getenv("URDUSPELL_SOURCE_DIR");
  return std::filesystem::path(source != nullptr ? source : ".") / "data" / "ur";
}

class TestHome {
 public:
  TestHome() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "urduspell-enchant-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TestHome() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TestHome(const TestHome&) = delete;
  TestHome& operator=(const TestHome&) = delete;

  // Empty when no folder could be made.
  const std::filesystem::path& path() const { return path_; }

  // Sets an environment variable until the test ends.
  void SetEnv(const std::string& name, const std::filesystem::path& value) {
    if (saved_.count(name) == 0) {
      const char* old = std::getenv(name.c_str());
      saved_[name] = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
    }
    setenv(name.c_str(), value.c_str(), 1);
  }

 private:
  std::filesystem::path path_;
  std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace urduspell::enchant

#endif  // URDUSPELL_ENCHANT_TESTS_TESTHOME_H_
