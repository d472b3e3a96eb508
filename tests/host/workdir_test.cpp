// Working folders: entering the one of a data set and coming back to where the process was.
#include "host/workdir.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "host/error.h"
#include "tempfolder.h"

namespace urduspell::host {
namespace {
namespace fs = std::filesystem;

// Runs `body` in a child process, as an ordinary user when the tests run as root (root reads every
// folder), and returns its exit status: the current directory of this process stays as it is.
template <typename Body>
int InChildAsUser(Body body) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(90);
    _exit(body());
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST(ScopedCwd, ComesBackToAFolderThatCannotBeListed) {
  TempFolder temp;
  const fs::path here = temp.path() / "enter-only";
  const fs::path work = temp.path() / "work";
  fs::create_directories(here);
  fs::create_directories(work);
  fs::permissions(temp.path(), fs::perms::owner_all | fs::perms::group_exec |
                                   fs::perms::others_exec | fs::perms::group_read |
                                   fs::perms::others_read);
  fs::permissions(work, fs::perms::all);
  // Mode 0311: the folder can be entered, not listed, so it cannot be opened for reading.
  fs::permissions(here, fs::perms::owner_write | fs::perms::owner_exec | fs::perms::group_exec |
                            fs::perms::others_exec);
  const fs::path hereFound = fs::canonical(here);
  const fs::path workFound = fs::canonical(work);
  const int status = InChildAsUser([&] {
    try {
      fs::current_path(here);
      {
        ScopedCwd cwd(work);
        if (fs::current_path() != workFound) return 92;
      }
      return fs::current_path() == hereFound ? 0 : 1;
    } catch (const std::exception&) {
      return 93;
    }
  });
  fs::permissions(here, fs::perms::owner_all);
  EXPECT_EQ(status, 0) << "1: stayed in the working folder; 9x: the test could not run";
}

TEST(ScopedCwd, AFolderThatCannotBeEnteredIsAnError) {
  TempFolder temp;
  const fs::path before = fs::current_path();
  EXPECT_THROW(ScopedCwd(temp.path() / "missing"), Error);
  EXPECT_EQ(fs::current_path(), before);
}

}  // namespace
}  // namespace urduspell::host
