#include "io/filemove.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <random>
#include <system_error>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#endif

namespace urduspell {

namespace {

std::uint64_t RandomBits() {
  try {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
  } catch (const std::exception&) {
    // No random device: the clock and a stack address still make two writers differ.
    int local = 0;
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
           reinterpret_cast<std::uintptr_t>(&local);
  }
}

bool NameTaken(const std::string& name) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(name, ec));
}

// The file a rewrite of `name` replaces: `name` itself, or the file a symbolic link leads to,
// through a chain of links, made where the last link points when it is not there yet (moving a
// new file onto the link would replace the link and leave its file as it was).
std::string ReplacedFile(const std::string& name) {
  namespace fs = std::filesystem;
  fs::path path = name;
  for (int hop = 0; hop < 40; ++hop) {  // a loop of links ends here, as the system would end it
    std::error_code ec;
    if (!fs::is_symlink(path, ec)) return path.string();
    const fs::path target = fs::read_symlink(path, ec);
    if (ec) return path.string();
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return name;
}

// A name next to `target` (so that the move stays on one file system) that nothing uses yet;
// empty when none was found.
std::string TemporaryName(const std::string& target) {
  for (int attempt = 0; attempt < 16; ++attempt) {
    char suffix[17];
    std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(RandomBits()));
    std::string name = target + ".tmp-" + suffix;
    if (!NameTaken(name)) return name;
  }
  return std::string();
}

}  // namespace

bool MoveReplacing(const std::string& from, const std::string& to) {
#ifdef _WIN32
  // rename never replaces an existing file on Windows; MoveFileEx does, in one step on one
  // volume, and with WRITE_THROUGH returns only once the move has reached the disk. The names
  // take the same (ANSI) code page as the fopen calls that made the files.
  return MoveFileExA(from.c_str(), to.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
  // POSIX rename replaces an existing file atomically.
  return std::rename(from.c_str(), to.c_str()) == 0;
#endif
}

ReplacingFile::ReplacingFile(std::string target) : target_(ReplacedFile(target)) {}

ReplacingFile::~ReplacingFile() { Discard(); }

bool ReplacingFile::Open(FileMode mode) {
  Discard();
  if (target_.empty()) return false;
  temporary_ = TemporaryName(target_);
  if (temporary_.empty()) return false;
  if (!writer_.Open(temporary_, mode, false)) {
    temporary_.clear();  // nothing was created
    return false;
  }
  return true;
}

bool ReplacingFile::Commit() {
  if (temporary_.empty()) return false;
  const bool closed = writer_.Close();
  // The new file keeps the old one's permissions (a private file stays private).
  std::error_code ec;
  const std::filesystem::file_status old = std::filesystem::status(target_, ec);
  if (!ec && std::filesystem::is_regular_file(old)) {
    std::filesystem::permissions(temporary_, old.permissions(), ec);
  }
  if (!closed || !writer_.Good() || !MoveReplacing(temporary_, target_)) {
    Discard();
    return false;
  }
  temporary_.clear();
  return true;
}

void ReplacingFile::Discard() {
  writer_.Close();
  if (!temporary_.empty()) std::remove(temporary_.c_str());
  temporary_.clear();
}

}  // namespace urduspell
