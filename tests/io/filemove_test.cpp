#include "io/filemove.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "testutil.h"

namespace {

namespace fs = std::filesystem;
using testutil::Hex;
using testutil::NamesIn;
using testutil::ReadBytes;
using testutil::TempDir;
using testutil::WriteText;
using urduspell::MoveReplacing;

testutil::Bytes AsBytes(const std::string& text) {
  return testutil::Bytes(text.begin(), text.end());
}

// The move that finishes every atomic rewrite: it must replace an existing file on every
// platform (Windows' rename does not), and leave both names alone when it cannot.
TEST(MoveReplacing, ReplacesOrCreatesTheTargetInOneStep) {
  struct Case {
    const char* label;
    bool targetExists;
  } cases[] = {
      {"the target exists and is replaced", true},
      {"the target is created", false},
  };
  for (const Case& c : cases) {
    TempDir dir;
    WriteText(dir.File("new.tmp"), "new\r\ncontent\r\n");
    if (c.targetExists) WriteText(dir.File("config.ini"), "old content, longer than the new\r\n");
    EXPECT_TRUE(MoveReplacing(dir.File("new.tmp"), dir.File("config.ini"))) << c.label;
    EXPECT_EQ(Hex(ReadBytes(dir.File("config.ini"))), Hex(AsBytes("new\r\ncontent\r\n")))
        << c.label;
    EXPECT_FALSE(fs::exists(dir.File("new.tmp"))) << c.label;
  }
}

TEST(MoveReplacing, AFolderInTheWayLeavesBothAsTheyWere) {
  TempDir dir;
  WriteText(dir.File("new.tmp"), "new");
  fs::create_directory(dir.File("config.ini"));
  WriteText(dir.File("config.ini/inside.txt"), "kept");
  EXPECT_FALSE(MoveReplacing(dir.File("new.tmp"), dir.File("config.ini")));
  EXPECT_EQ(Hex(ReadBytes(dir.File("new.tmp"))), Hex(AsBytes("new")));
  EXPECT_EQ(Hex(ReadBytes(dir.File("config.ini/inside.txt"))), Hex(AsBytes("kept")));
}

TEST(MoveReplacing, AMissingSourceChangesNothing) {
  TempDir dir;
  WriteText(dir.File("config.ini"), "old");
  EXPECT_FALSE(MoveReplacing(dir.File("absent.tmp"), dir.File("config.ini")));
  EXPECT_EQ(Hex(ReadBytes(dir.File("config.ini"))), Hex(AsBytes("old")));
}

// A rewrite either puts the whole new file in place or leaves the old one and no temporary file.
TEST(ReplacingFile, CommitsWholeFilesAndLeavesNothingElse) {
  TempDir dir;
  WriteText(dir.File("data.bin"), "old content");
  {
    urduspell::ReplacingFile out(dir.File("data.bin"));
    ASSERT_TRUE(out.Open(urduspell::FileMode::Ascii));
    out.Writer().WriteAscii("new");
    EXPECT_EQ(NamesIn(dir.path()).size(), 2u);  // the old file and the temporary one
    EXPECT_TRUE(out.Commit());
  }
  EXPECT_EQ(Hex(ReadBytes(dir.File("data.bin"))), Hex(AsBytes("new")));
  {
    urduspell::ReplacingFile out(dir.File("data.bin"));
    ASSERT_TRUE(out.Open(urduspell::FileMode::Ascii));
    out.Writer().WriteAscii("never committed");
  }
  EXPECT_EQ(Hex(ReadBytes(dir.File("data.bin"))), Hex(AsBytes("new")));
  EXPECT_EQ(NamesIn(dir.path()), std::vector<std::string>{"data.bin"});

  urduspell::ReplacingFile nowhere(dir.File("missing/data.bin"));
  EXPECT_FALSE(nowhere.Open(urduspell::FileMode::Ascii));
  EXPECT_FALSE(nowhere.Commit());
  EXPECT_EQ(NamesIn(dir.path()), std::vector<std::string>{"data.bin"});
}

#ifndef _WIN32
// A file reached through a symbolic link (a data set that links config.ini, or its derived
// files, from elsewhere) is rewritten where it lies, or made there when it is not there yet;
// the links stay links.
TEST(ReplacingFile, RewritesTheFileALinkLeadsTo) {
  const struct {
    const char* what;
    bool exists;    // the file at the end of the links
    bool twoLinks;  // work/data -> work/hop -> shared/data instead of work/data -> shared/data
  } cases[] = {
      {"a link to a file", true, false},
      {"a link to a file not made yet", false, false},
      {"two links to a file not made yet", false, true},
  };
  for (const auto& c : cases) {
    TempDir dir;
    fs::create_directory(dir.File("shared"));
    fs::create_directory(dir.File("work"));
    if (c.exists) WriteText(dir.File("shared/data"), "old");
    if (c.twoLinks) {
      fs::create_symlink("../shared/data", dir.File("work/hop"));
      fs::create_symlink("hop", dir.File("work/data"));
    } else {
      fs::create_symlink("../shared/data", dir.File("work/data"));
    }
    urduspell::ReplacingFile out(dir.File("work/data"));
    ASSERT_TRUE(out.Open(urduspell::FileMode::Ascii)) << c.what;
    out.Writer().WriteAscii("new");
    ASSERT_TRUE(out.Commit()) << c.what;
    EXPECT_TRUE(fs::is_symlink(dir.File("work/data"))) << c.what;
    EXPECT_EQ(Hex(ReadBytes(dir.File("shared/data"))), Hex(AsBytes("new"))) << c.what;
    EXPECT_EQ(NamesIn(dir.path()), (std::vector<std::string>{"shared", "work"})) << c.what;
  }
}

// The new file has the old one's permissions: a private file does not become readable to all.
TEST(ReplacingFile, KeepsThePermissionsOfTheFileItReplaces) {
  for (const fs::perms mode :
       {fs::perms::owner_read | fs::perms::owner_write,
        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read}) {
    TempDir dir;
    WriteText(dir.File("data"), "old");
    fs::permissions(dir.File("data"), mode);
    urduspell::ReplacingFile out(dir.File("data"));
    ASSERT_TRUE(out.Open(urduspell::FileMode::Ascii));
    out.Writer().WriteAscii("new");
    ASSERT_TRUE(out.Commit());
    EXPECT_EQ(fs::status(dir.File("data")).permissions(), mode);
    EXPECT_EQ(Hex(ReadBytes(dir.File("data"))), Hex(AsBytes("new")));
  }
}
#endif

}  // namespace
