// A fresh folder under the system's temporary folder for one test, removed with everything in it
// when the test ends.
#ifndef URDUSPELL_TESTS_HOST_TEMPFOLDER_H_
#define URDUSPELL_TESTS_HOST_TEMPFOLDER_H_

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace urduspell::host {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "urduspell-host-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace urduspell::host

#endif  // URDUSPELL_TESTS_HOST_TEMPFOLDER_H_
