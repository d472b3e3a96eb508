// The per-user working folder of a data set.
//
// The library reads config.ini from the current directory and, on the first run of a data set
// (initialize = YES), builds five derived files and rewrites config.ini. A data folder may be
// read-only and may be shared by many users, so the tool never runs the library there. Instead
// each data set gets a working folder of its own under the user's cache:
//
//   $XDG_CACHE_HOME/urduspell/sets/<name>-<folder hash>-<content hash>/
//     config.ini          the four source files by absolute path, the five derived files by
//                         relative name (resolved against this folder, the current directory
//                         while the library initialises)
//     dictionary.hash, bigram.index, bigram.lists, unigram.index, unigram.lists
//     source.txt          which data folder this was built from (for people, not read back)
//
// The content hash covers the data folder's config.ini and the four source files (path, size,
// modification time) and the tool's version, so a changed data set gets a fresh folder. A folder
// is built in a temporary sibling and renamed into place when complete: a process that finds the
// folder can trust it, and two processes building at once each build their own and the loser of
// the rename throws its copy away. A process holds a shared lock (flock) on the folder it uses
// until it exits; the folders of a data set's older contents are removed by the next process that
// prepares the data set and can lock them alone, so none is taken from a process still making
// engines from it. Where the cache cannot be written, the data set is built in a temporary folder
// of the process's own ($TMPDIR/urduspell-set-XXXXXX), held while it runs and removed at exit;
// one that a process killed by a signal left is removed by the next such process.
#ifndef URDUSPELL_HOST_WORKDIR_H_
#define URDUSPELL_HOST_WORKDIR_H_

#include <filesystem>
#include <mutex>

namespace urduspell::host {

// Returns the working folder of the data set in `dataDir`, building it first when needed (which
// `announce` reports on stderr). Throws Error, or the library's exceptions from the build.
std::filesystem::path PrepareWorkFolder(const std::filesystem::path& dataDir, bool announce);

// The lists a host reads beside the library, as the config.ini of the data set in `dataDir` names
// them (relative names are relative to the data folder): the word list, and the frequency list
// (frequencyListFilePath: the same words, each with how common it is, where the word list gives
// the weights the library orders suggestions by). The frequency list is empty when config.ini
// names none or the file does not exist: the library never reads it, so a data set without it
// still works, and a host then takes the word list's numbers.
struct DataSetLists {
  std::filesystem::path wordList;
  std::filesystem::path frequencyList;
};
// Throws Error when config.ini cannot be read, names no word list or one that does not exist.
DataSetLists FindDataSetLists(const std::filesystem::path& dataDir);

// Makes a folder the current directory for the life of the object, then returns to the previous
// one (by descriptor, so a previous directory without a usable name is found again too).
// The current directory belongs to the whole process: a ScopedCwd holds a process-wide lock, so
// two engines initialised at once from two threads do not interleave their visits (other threads
// of the process still see the folder as the current directory meanwhile). Never nest them.
class ScopedCwd {
 public:
  explicit ScopedCwd(const std::filesystem::path& dir);
  ~ScopedCwd();
  ScopedCwd(const ScopedCwd&) = delete;
  ScopedCwd& operator=(const ScopedCwd&) = delete;

 private:
  std::unique_lock<std::mutex> lock_;
  int previous_ = -1;
};

}  // namespace urduspell::host

#endif  // URDUSPELL_HOST_WORKDIR_H_
