#include "host/workdir.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <urduspell/spellcheckerptr.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "host/paths.h"

namespace urduspell::host {
namespace fs = std::filesystem;
namespace {

constexpr char kConfigName[] = "config.ini";

// The source settings a data set's config.ini must name, with what they are for messages.
struct SourceKey {
  const char* key;
  const char* what;
};
// Named by a data set for hosts beside the word list; the library passes over the key.
constexpr char kFrequencyListKey[] = "frequencyListFilePath";
constexpr std::array<SourceKey, 4> kSourceKeys = {{
    {"wordListFilePath", "word list"},
    {"urduAlphabetFilePath", "alphabet"},
    {"soundexFilePath", "soundex table"},
    {"shapexFilePath", "shapex table"},
}};

// The derived files, by the relative names the working folder keeps them under.
constexpr std::array<std::pair<const char*, const char*>, 5> kDerivedFiles = {{
    {"hashTableFilePath", "dictionary.hash"},
    {"bigramMatrixFilePath", "bigram.index"},
    {"bigramPLFilePath", "bigram.lists"},
    {"unigramListsFilePath", "unigram.index"},
    {"unigramPLFilePath", "unigram.lists"},
}};

// config.ini values are read up to 512 bytes and trimmed of blanks and line ends.
constexpr std::size_t kMaxConfigValue = 512;

std::string Trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  std::size_t b = 0;
  std::size_t e = s.size();
  while (b < e && blank(s[b])) ++b;
  while (e > b && blank(s[e - 1])) --e;
  return std::string(s.substr(b, e - b));
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw Error("cannot read " + file.string());
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Settings of a data set's config.ini: "key = value" lines, blanks around both ignored, the
// later of two equal keys winning (as the library reads them).
std::map<std::string, std::string> ReadSettings(const std::string& text) {
  std::map<std::string, std::string> settings;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    settings[Trim(std::string_view(line).substr(0, eq))] =
        Trim(std::string_view(line).substr(eq + 1));
  }
  return settings;
}

struct DataSetFiles {
  fs::path config;
  std::vector<fs::path> sources;  // in the order of kSourceKeys
  fs::path frequencyList;         // empty when not named or absent
};

DataSetFiles FindSources(const fs::path& dataDir) {
  DataSetFiles files;
  files.config = dataDir / kConfigName;
  const auto settings = ReadSettings(ReadFile(files.config));
  for (const auto& [key, what] : kSourceKeys) {
    const auto it = settings.find(key);
    if (it == settings.end() || it->second.empty()) {
      throw Error(files.config.string() + " does not name the " + what + " (" + key + ")");
    }
    // Relative names are meant relative to the data folder.
    fs::path source = (dataDir / it->second).lexically_normal();
    std::error_code ec;
    if (!fs::is_regular_file(source, ec)) {
      throw Error("the " + std::string(what) + " named in " + files.config.string() +
                  " does not exist: " + source.string());
    }
    const std::string text = source.string();
    if (text.size() > kMaxConfigValue || text.find_first_of("\r\n") != std::string::npos ||
        text.back() == ' ' || text.back() == '\t') {
      throw Error("the path of the " + std::string(what) +
                  " cannot be written to config.ini (too long, or ends in a blank): " + text);
    }
    files.sources.push_back(source);
  }
  // Read by hosts only, never copied to the working folder: no limits on its path.
  if (const auto it = settings.find(kFrequencyListKey);
      it != settings.end() && !it->second.empty()) {
    fs::path list = (dataDir / it->second).lexically_normal();
    std::error_code ec;
    if (fs::is_regular_file(list, ec)) files.frequencyList = std::move(list);
  }
  return files;
}

uint64_t Fnv1a(std::string_view text, uint64_t hash = 14695981039346656037ull) {
  for (const unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

std::string Hex(uint64_t value, int digits) {
  char buffer[17];
  std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(value));
  return std::string(buffer + 16 - digits);
}

std::string FileStamp(const fs::path& file) {
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  const auto time = fs::last_write_time(file, ec).time_since_epoch();
  return file.string() + '\n' + std::to_string(size) + '\n' +
         std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(time).count()) + '\n';
}

std::string SafeName(const std::string& name) {
  std::string safe;
  for (const char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '_' || c == '-' || c == '.';
    safe.push_back(plain ? c : '_');
  }
  return safe.empty() || safe[0] == '.' ? "set" + safe : safe;
}

std::string ConfigText(const DataSetFiles& files) {
  std::string text = "initialize = YES\r\n";
  auto line = [&text](const char* key, const std::string& value) {
    text += std::string(key) + " = " + value + "\r\n";
  };
  line("wordListFilePath", files.sources[0].string());
  for (const auto& [key, name] : kDerivedFiles) line(key, name);
  line("urduAlphabetFilePath", files.sources[1].string());
  line("soundexFilePath", files.sources[2].string());
  line("shapexFilePath", files.sources[3].string());
  return text;
}

void WriteFile(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
  out.close();
  if (!out) throw Error("cannot write " + file.string());
}

// A working folder is usable when the library has rewritten its config.ini after building.
bool IsBuilt(const fs::path& folder) {
  std::error_code ec;
  if (!fs::is_regular_file(folder / kConfigName, ec)) return false;
  for (const auto& [key, name] : kDerivedFiles) {
    if (!fs::is_regular_file(folder / name, ec)) return false;
  }
  std::ifstream in(folder / kConfigName, std::ios::binary);
  std::string first;
  std::getline(in, first);
  return Trim(first) == "initialize = NO";
}

void RemoveQuietly(const fs::path& path) {
  std::error_code ec;
  fs::remove_all(path, ec);
}

// Moves a folder out of the way under a temporary name, then removes it.
void MoveAside(const fs::path& folder, const fs::path& parent, const std::string& name) {
  std::string pattern = (parent / (name + ".tmp-old-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) return;
  std::error_code ec;
  const fs::path aside = fs::path(pattern) / "folder";
  fs::rename(folder, aside, ec);
  RemoveQuietly(pattern);
}

// A process that uses a working folder holds a shared lock on it until it exits: it may make
// more engines from the folder at any time (the command-line tool makes one as each chunk of a
// long input needs it). Another process, whose data set has changed since, removes the folder
// only when it can lock it alone (RemoveUnlessHeld). Best effort: a folder that cannot be opened
// is not held.
void HoldFolder(const fs::path& folder) {
  struct Held {
    std::mutex mutex;
    std::map<std::string, int> descriptors;  // by path, each with its shared lock
  };
  static Held& held = *new Held;  // kept to the process's end, when the locks go with it
  const std::lock_guard lock(held.mutex);
  struct stat now {};
  if (stat(folder.c_str(), &now) != 0) return;  // not there yet
  const auto found = held.descriptors.find(folder.string());
  if (found != held.descriptors.end()) {
    struct stat locked {};
    if (fstat(found->second, &locked) == 0 && locked.st_dev == now.st_dev &&
        locked.st_ino == now.st_ino) {
      return;  // this very folder is held already
    }
    close(found->second);  // a folder since replaced by another of the same name
    held.descriptors.erase(found);
  }
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  if (flock(fd, LOCK_SH) != 0) {
    close(fd);
    return;
  }
  held.descriptors.emplace(folder.string(), fd);
}

// Removes a working folder that no process holds (HoldFolder).
void RemoveUnlessHeld(const fs::path& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {  // not a folder, or not one this user may open: nobody works in it
    RemoveQuietly(folder);
    return;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) RemoveQuietly(folder);
  close(fd);
}

// Removes what earlier runs left behind: working folders of older contents of the same data
// folder that no process still uses, and temporary folders of builds that died more than a day
// ago.
void CleanUp(const fs::path& parent, const std::string& keep, const std::string& samePrefix) {
  const auto dayAgo = fs::file_time_type::clock::now() - std::chrono::hours(24);
  std::error_code ec;
  for (fs::directory_iterator it(parent, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name == keep) continue;
    std::error_code timeError;
    const bool stale = name.find(".tmp-") != std::string::npos &&
                       it->last_write_time(timeError) < dayAgo && !timeError;
    const bool older = name.rfind(samePrefix, 0) == 0 && name.find(".tmp-") == std::string::npos;
    if (stale) RemoveQuietly(it->path());
    if (older) RemoveUnlessHeld(it->path());
  }
}

// Runs the library in `folder`, whose config.ini says initialize = YES, so that it builds the
// derived files and rewrites config.ini. The library says false (and raises nothing) only when
// the data set gives it nothing to build from.
void BuildIn(const fs::path& folder, const fs::path& dataDir) {
  {
    ScopedCwd cwd(folder);
    SpellCheckerPtr builder;
    if (!builder.Initialize()) {
      throw Error("the data set in " + dataDir.string() +
                  " holds no dictionary to build: its word list has no count line or a count "
                  "below 3, or its alphabet is empty");
    }
  }
  if (!IsBuilt(folder)) {
    throw Error("the library did not leave the derived files and a rewritten config.ini in " +
                folder.string());
  }
}

// Writes the working folder's config.ini and source.txt into the empty `folder` and builds the
// derived files there; on failure removes the folder and passes the exception on.
void BuildFolder(const fs::path& folder, const DataSetFiles& files, const fs::path& dataDir) {
  try {
    WriteFile(folder / kConfigName, ConfigText(files));
    WriteFile(folder / "source.txt", "Built by urduspell " + std::string(Version()) +
                                         " from the data set in\n" + dataDir.string() + "\n");
    BuildIn(folder, dataDir);
  } catch (...) {
    RemoveQuietly(folder);
    throw;
  }
}

// The temporary working folders of processes that ended without removing them (killed by a
// signal, which runs no destructor): this user's folders of that name that hold a source.txt and
// that no process holds (HoldFolder).
constexpr char kPrivatePrefix[] = "urduspell-set-";
void RemoveAbandoned(const fs::path& temp) {
  std::error_code ec;
  for (fs::directory_iterator it(temp, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const std::string_view prefix = kPrivatePrefix;
    struct stat info {};
    if (name.size() != prefix.size() + 6 || name.rfind(prefix, 0) != 0 ||
        lstat(it->path().c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != geteuid() || !fs::is_regular_file(it->path() / "source.txt", ec)) {
      ec.clear();
      continue;
    }
    RemoveUnlessHeld(it->path());
  }
}

// Where the user's cache cannot be written (a read-only home, a service account whose home does
// not exist), a data set is built in a temporary folder of this process's own, kept for the
// process's life (engines are made from it as they are needed) and removed when it exits:
// building takes a fraction of a second, and checking must not depend on a cache.
fs::path PrivateWorkFolder(const DataSetFiles& files, const fs::path& dataDir,
                           const std::string& name, const fs::path& cache, const std::string& why,
                           bool announce) {
  struct Folders {
    std::mutex mutex;
    std::map<std::string, fs::path> byName;
    pid_t owner = getpid();  // a forked child that exits leaves its parent's folders alone
    ~Folders() {
      if (getpid() != owner) return;
      for (const auto& [name, folder] : byName) RemoveQuietly(folder);
    }
  };
  static Folders folders;
  const std::lock_guard lock(folders.mutex);
  if (const auto found = folders.byName.find(name); found != folders.byName.end()) {
    return found->second;
  }
  std::error_code ec;
  const fs::path temp = fs::temp_directory_path(ec);
  std::string pattern = (temp / (std::string(kPrivatePrefix) + "XXXXXX")).string();
  if (ec || mkdtemp(pattern.data()) == nullptr) {
    throw Error("cannot create the working folder " + cache.string() + ": " + why +
                "; nor a temporary one");
  }
  const fs::path folder = pattern;
  HoldFolder(folder);
  RemoveAbandoned(temp);
  if (announce) {
    std::cerr << "urduspell: cannot use the cache folder " << cache.string() << " (" << why
              << "); the data set is prepared in a temporary folder for this run" << std::endl;
  }
  BuildFolder(folder, files, dataDir);
  folders.byName.emplace(name, folder);
  return folder;
}

}  // namespace

DataSetLists FindDataSetLists(const fs::path& dataDir) {
  DataSetFiles files = FindSources(dataDir);
  return DataSetLists{std::move(files.sources[0]), std::move(files.frequencyList)};
}

fs::path PrepareWorkFolder(const fs::path& dataDir, bool announce) {
  const DataSetFiles files = FindSources(dataDir);
  const std::string folderHash = Hex(Fnv1a(dataDir.string()), 8);
  std::string stamp = std::string(Version()) + '\n' + FileStamp(files.config);
  for (const auto& source : files.sources) stamp += FileStamp(source);
  const std::string prefix = SafeName(dataDir.filename().string()) + "-" + folderHash + "-";
  const std::string name = prefix + Hex(Fnv1a(stamp), 12);

  const fs::path parent = UserCacheDir() / "sets";
  const fs::path folder = parent / name;
  HoldFolder(folder);  // first: a folder held cannot be cleaned away between the look and the use
  if (IsBuilt(folder)) {
    CleanUp(parent, name, prefix);  // an outdated folder that was in use at the last build
    return folder;
  }

  std::error_code ec;
  fs::create_directories(parent, ec);
  std::string pattern = (parent / (name + ".tmp-XXXXXX")).string();
  if (ec || mkdtemp(pattern.data()) == nullptr) {
    const std::string why = ec ? ec.message() : std::strerror(errno);
    return PrivateWorkFolder(files, dataDir, name, parent, why, announce);
  }
  const fs::path temp = pattern;
  if (announce) {
    std::cerr << "urduspell: preparing the data set " << dataDir.string()
              << " (first use, this takes a moment)" << std::endl;
  }
  BuildFolder(temp, files, dataDir);

  for (int attempt = 0; attempt < 3; ++attempt) {
    fs::rename(temp, folder, ec);
    if (!ec) break;
    if (IsBuilt(folder)) {  // another process finished first; its folder is as good as ours
      RemoveQuietly(temp);
      ec.clear();
      break;
    }
    MoveAside(folder, parent, name);  // incomplete (damaged by hand): out of the way
  }
  if (ec) {
    RemoveQuietly(temp);
    throw Error("cannot put the working folder in place at " + folder.string() + ": " +
                ec.message());
  }
  HoldFolder(folder);
  CleanUp(parent, name, prefix);
  return folder;
}

namespace {

std::mutex& CurrentDirectoryMutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

ScopedCwd::ScopedCwd(const fs::path& dir) : lock_(CurrentDirectoryMutex()) {
  // A folder the user may enter but not list (mode 0311) cannot be opened for reading; a
  // descriptor that only names it is enough to come back. Without a way back the folder is not
  // entered at all: staying in the working folder would send the process's relative paths there.
#ifdef O_PATH
  previous_ = open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
#else
  previous_ = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
#endif
  if (previous_ < 0) {
    throw Error("cannot enter " + dir.string() +
                ": the current folder cannot be found again: " + std::strerror(errno));
  }
  if (chdir(dir.c_str()) != 0) {
    const int error = errno;
    close(previous_);
    throw Error("cannot enter " + dir.string() + ": " + std::strerror(error));
  }
}

ScopedCwd::~ScopedCwd() {
  if (fchdir(previous_) != 0) {
    // Nothing sensible to do: a destructor cannot throw.
  }
  close(previous_);
}

}  // namespace urduspell::host
