#include "io/filemove.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "testutil.h"

namespace {

namespace fs = std::filesystem;
using testutil::Hex;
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

}  // namespace
