// The per-user folders every front-end shares, and the version they are built with.
#ifndef URDUSPELL_HOST_PATHS_H_
#define URDUSPELL_HOST_PATHS_H_

#include <filesystem>

#include "host/error.h"

namespace urduspell::host {

// The version of the front-ends, which is the version of the library they are built with.
const char* Version();

// $XDG_CACHE_HOME/urduspell, by default ~/.cache/urduspell: derived data, safe to delete.
// Throws Error when there is no home folder.
std::filesystem::path UserCacheDir();
// $XDG_DATA_HOME/urduspell, by default ~/.local/share/urduspell: the personal dictionary and
// the user's own data sets. Throws Error when there is no home folder.
std::filesystem::path UserDataDir();

// Makes `path` absolute against the current directory without touching the file system, and
// without a separator at its end ("data/" is the folder data).
std::filesystem::path Absolute(const std::filesystem::path& path);

}  // namespace urduspell::host

#endif  // URDUSPELL_HOST_PATHS_H_
