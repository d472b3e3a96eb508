#include "host/paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace urduspell::host {
namespace fs = std::filesystem;
namespace {

fs::path HomeDir() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr) {
    return pw->pw_dir;
  }
  throw Error("cannot find the home folder (HOME is not set)");
}

// XDG base directories must be absolute: a relative value is ignored.
fs::path XdgDir(const char* variable, const char* fallbackUnderHome) {
  if (const char* value = std::getenv(variable); value != nullptr && value[0] == '/') {
    return fs::path(value) / "urduspell";
  }
  return HomeDir() / fallbackUnderHome / "urduspell";
}

}  // namespace

const char* Version() { return URDUSPELL_VERSION; }

fs::path UserCacheDir() { return XdgDir("XDG_CACHE_HOME", ".cache"); }

fs::path UserDataDir() { return XdgDir("XDG_DATA_HOME", ".local/share"); }

fs::path Absolute(const fs::path& path) {
  fs::path absolute = path;
  if (!path.is_absolute()) {
    std::error_code ec;
    const fs::path base = fs::current_path(ec);
    if (ec) return path;
    absolute = base / path;
  }
  absolute = absolute.lexically_normal();
  // "data/" names the folder "data": its last name, not an empty one after the separator.
  if (!absolute.has_filename() && absolute.has_relative_path()) absolute = absolute.parent_path();
  return absolute;
}

}  // namespace urduspell::host
