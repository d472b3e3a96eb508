#include "host/dataset.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <set>

#include "host/paths.h"
#include "host/text.h"

namespace urduspell::host {
namespace fs = std::filesystem;
namespace {

constexpr char kConfigName[] = "config.ini";

bool HasConfig(const fs::path& dir) {
  std::error_code ec;
  return fs::is_regular_file(dir / kConfigName, ec);
}

fs::path ExecutablePath() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe;
}

bool IsInside(const fs::path& file, const fs::path& dir) {
  std::error_code ec;
  const fs::path canonicalDir = fs::weakly_canonical(dir, ec);
  if (ec || canonicalDir.empty()) return false;
  const auto rel = file.lexically_relative(canonicalDir);
  return !rel.empty() && *rel.begin() != "..";
}

// Aliases of a data set name that editors and locales use.
std::vector<std::pair<std::string, std::string>> Aliases() { return {{"ur_PK", "ur"}}; }

std::string AliasTarget(const std::string& name) {
  for (const auto& [alias, target] : Aliases()) {
    if (alias == name) return target;
  }
  return name;
}

void WriteDescriptor(const fs::path& file, const DataSetEntry& entry) {
  const std::string text =
      "# urduspell data set \"" + entry.name + "\": " + entry.dir.string() +
      "\n"
      "# Written by urduspell -D for editors that read a Hunspell-style affix file to learn\n"
      "# the encoding and which characters may stand inside a word (the zero-width non-joiner\n"
      "# and joiner, the word joiner, the direction marks and U+FEFF, which urduspell reads\n"
      "# past, as the Hunspell dictionary made from the data set lists them).\n"
      "# urduspell itself reads the config.ini of the data set's folder; this file is not used.\n"
      "SET UTF-8\n"
      "WORDCHARS " +
      ToUtf8(std::u16string_view(kInnerWordCharacters.data(), kInnerWordCharacters.size())) + "\n";
  std::ifstream existing(file, std::ios::binary);
  const std::string current((std::istreambuf_iterator<char>(existing)), {});
  if (current == text) return;
  // Write beside and rename, so a client reading concurrently never sees half a file.
  const fs::path temp = file.string() + ".tmp-" + std::to_string(getpid());
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw Error("cannot write " + temp.string());
  }
  std::error_code ec;
  fs::rename(temp, file, ec);
  if (ec) {
    fs::remove(temp, ec);
    throw Error("cannot write " + file.string());
  }
}

// A folder of this user's own under the temporary folder, made private (0700) if it is not there;
// one that is there is used only if it is a folder (not a link), owned by this user and closed to
// others, since anyone may make names in the temporary folder.
fs::path PrivateTemporaryFolder(const std::string& name) {
  std::error_code ec;
  const fs::path folder = fs::temp_directory_path(ec) / (name + "-" + std::to_string(geteuid()));
  if (ec) throw Error("no temporary folder: " + ec.message());
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    throw Error("cannot create " + folder.string() + ": " + std::strerror(errno));
  }
  struct stat info {};
  if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid() ||
      (info.st_mode & 077) != 0) {
    throw Error("cannot use " + folder.string() + ": not a private folder of this user's");
  }
  return folder;
}

// Writes the descriptors of the data sets into the cache folder, or, where that cannot be written
// (a read-only home, a service account without one), into a private temporary folder: editors
// read them after this process has ended, so they must outlive it. Returns the folder.
fs::path WriteDescriptors(const std::vector<DataSetEntry>& sets) {
  const fs::path cached = UserCacheDir() / "dicts";
  std::string why;
  std::error_code ec;
  fs::create_directories(cached, ec);
  if (ec) {
    why = "cannot create " + cached.string() + ": " + ec.message();
  } else {
    try {
      for (const auto& entry : sets) WriteDescriptor(cached / (entry.name + ".aff"), entry);
      return cached;
    } catch (const Error& e) {
      why = e.what();
    }
  }
  try {
    const fs::path fallback = PrivateTemporaryFolder("urduspell-dicts");
    for (const auto& entry : sets) WriteDescriptor(fallback / (entry.name + ".aff"), entry);
    return fallback;
  } catch (const Error& e) {
    throw Error(why + "; nor in a temporary folder: " + e.what());
  }
}

}  // namespace

std::vector<fs::path> DataSearchPath() {
  std::vector<fs::path> candidates;
  candidates.push_back(UserDataDir());
  const fs::path exe = ExecutablePath();
  if (!exe.empty()) {
    // An install made inside the build tree (a staging folder) reads the data installed beside
    // it, not the source tree's; the build's own programs have none beside them.
    const fs::path installed =
        (exe.parent_path() / ".." / URDUSPELL_INSTALL_DATADIR / "urduspell").lexically_normal();
    const bool inBuildTree = IsInside(exe, URDUSPELL_BUILD_DIR);
    std::error_code ec;
    if (!inBuildTree || fs::is_directory(installed, ec)) candidates.push_back(installed);
    if (inBuildTree) candidates.emplace_back(URDUSPELL_SOURCE_DATA_DIR);
  }
  candidates.emplace_back(fs::path(URDUSPELL_INSTALL_FULL_DATADIR) / "urduspell");

  std::vector<fs::path> path;
  std::set<fs::path> seen;
  for (const auto& dir : candidates) {
    std::error_code ec;
    fs::path key = fs::weakly_canonical(dir, ec);
    if (ec) key = dir;
    if (seen.insert(key).second) path.push_back(dir);
  }
  return path;
}

std::vector<DataSetEntry> AvailableDataSets() {
  std::vector<DataSetEntry> found;
  auto known = [&found](const std::string& name) {
    return std::any_of(found.begin(), found.end(),
                       [&name](const DataSetEntry& e) { return e.name == name; });
  };
  for (const auto& dir : DataSearchPath()) {
    std::error_code ec;
    std::vector<DataSetEntry> here;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string name = it->path().filename().string();
      if (it->is_directory(ec) && HasConfig(it->path()) && !known(name)) {
        here.push_back({name, it->path()});
      }
    }
    std::sort(here.begin(), here.end(),
              [](const DataSetEntry& a, const DataSetEntry& b) { return a.name < b.name; });
    found.insert(found.end(), here.begin(), here.end());
  }
  for (const auto& [alias, target] : Aliases()) {
    if (known(alias)) continue;
    for (const auto& entry : found) {
      if (entry.name == target) {
        found.push_back({alias, entry.dir});
        break;
      }
    }
  }
  return found;
}

DataSetEntry ResolveDataSet(const std::string& dataDir, const std::string& dictionary) {
  if (!dataDir.empty()) {
    const fs::path dir = Absolute(dataDir);
    if (!HasConfig(dir)) throw Error("no config.ini in the data folder " + dir.string());
    return {dir.filename().string(), dir};
  }
  std::string name = dictionary.empty() ? kDefaultDataSet : dictionary;
  if (name.find('/') != std::string::npos) {
    const fs::path dir = Absolute(name);
    if (HasConfig(dir)) return {dir.filename().string(), dir};
    // A path printed by -D: <cache>/dicts/<name> or <name>.aff.
    fs::path file = dir.filename();
    if (file.extension() == ".aff") file.replace_extension();
    name = file.string();
  }
  const std::string wanted = AliasTarget(name);
  for (const auto& entry : AvailableDataSets()) {
    if (entry.name == name || entry.name == wanted) return {name, entry.dir};
  }
  if (HasConfig(Absolute(name))) return {name, Absolute(name)};
  if (dictionary.empty()) {
    throw Error("the default Urdu data set is not installed (looked for \"" + name +
                "\" in the folders that urduspell -D lists); name another with --data DIR");
  }
  throw Error("no data set named \"" + name + "\" (urduspell -D lists them)");
}

void ListDictionaries(std::ostream& out, const DataSetEntry& loaded) {
  std::vector<DataSetEntry> sets = AvailableDataSets();
  const bool listed = std::any_of(
      sets.begin(), sets.end(), [&loaded](const DataSetEntry& e) { return e.name == loaded.name; });
  if (!listed) sets.push_back(loaded);
  const fs::path descriptors = WriteDescriptors(sets);

  std::string searchPath;
  for (const auto& dir : DataSearchPath()) {
    if (!searchPath.empty()) searchPath += ':';
    searchPath += dir.string();
  }
  out << "SEARCH PATH:\n" << searchPath << "\n";
  out << "AVAILABLE DICTIONARIES (path is not mandatory for -d option):\n";
  for (const auto& entry : sets) out << (descriptors / entry.name).string() << "\n";
  out << "LOADED DICTIONARY:\n"
      << (descriptors / (loaded.name + ".aff")).string() << "\n"
      << (loaded.dir / kConfigName).string() << "\n";
  out.flush();
}

}  // namespace urduspell::host
